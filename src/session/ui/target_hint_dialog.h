#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace taktora {

class ShellServices;

// Asks, before a first recording, whether the target condition is defined.
// Drawn over the whole window; a click beside the box or Escape closes it.
class TargetHintDialog : public QWidget {
    Q_OBJECT
public:
    // Covers `host`'s window and takes the focus; deletes itself when closed.
    TargetHintDialog(ShellServices& services, QWidget* host);

    QPushButton* defineFirstButton() const { return m_defineFirst; }
    QPushButton* proceedButton() const { return m_proceed; }
    QLabel* titleLabel() const { return m_title; }

Q_SIGNALS:
    void defineFirstChosen();
    void proceedChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dismiss();
    void placePanel();

    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    QPushButton* m_defineFirst = nullptr;
    QPushButton* m_proceed = nullptr;
};

} // namespace taktora
