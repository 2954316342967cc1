#pragma once
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace taktora {

// Panel at the right edge, opened by the header's help button.
class HelpPanel : public QWidget {
    Q_OBJECT
public:
    explicit HelpPanel(QWidget* parent = nullptr);

    // Replaces the default "no help yet" text with a page's help content.
    void setContent(QWidget* content);
    void retranslate();
    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshIcons();

    QLabel* m_title = nullptr;
    QLabel* m_empty = nullptr;
    QToolButton* m_close = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace taktora
