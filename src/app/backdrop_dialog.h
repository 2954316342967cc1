#pragma once
#include <QDialog>
#include <QPixmap>

class QFrame;
class QScrollArea;

namespace taktora {

// A modal dialog drawn over the whole window of its host: the window stays
// visible behind it, dimmed, and the content sits in a centred panel.
// Escape or a click beside the panel closes it (rejected). Without a host it
// is as large as its panel. Subclasses lay out their content in content();
// a panel taller than the window scrolls.
class BackdropDialog : public QDialog {
    Q_OBJECT
public:
    BackdropDialog(QWidget* host, int panelWidth);

    // The box drawn over the window, in this dialog's coordinates.
    QFrame* panel() const { return m_panel; }
    // Where subclasses put their layout.
    QWidget* content() const { return m_content; }

protected:
    // Sizes and centres the panel for its content; call after the content changed.
    void placePanel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void coverHost();

    QWidget* m_host;
    int m_panelWidth;
    QFrame* m_panel;
    QScrollArea* m_scroll;
    QWidget* m_content;
    // A picture of the window behind: a see-through window would show black without a compositor.
    QPixmap m_behind;
};

} // namespace taktora
