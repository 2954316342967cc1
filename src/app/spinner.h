#pragma once
#include <QTimer>
#include <QWidget>

namespace taktora {

// A turning arc in the accent colour; turns only while visible.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 64, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_diameter;
    int m_angle = 0;
};

// Fills the whole window with the spinner in its centre.
class SpinnerScreen : public QWidget {
    Q_OBJECT
public:
    explicit SpinnerScreen(QWidget* parent = nullptr);
    void retranslate();
};

} // namespace taktora
