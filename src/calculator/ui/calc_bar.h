#pragma once
#include <QColor>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace taktora::calc {

// A thin horizontal bar: a track with a filled share. The improvement
// gradient is laid over the whole track, so a short bar shows its amber start.
class CalcBar : public QWidget {
    Q_OBJECT
public:
    enum class Fill { Solid, Gradient };
    explicit CalcBar(QWidget* parent = nullptr);
    // `fraction` 0..1.
    void setValue(double fraction, const QColor& color, Fill fill = Fill::Solid);
    double fraction() const { return m_fraction; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return {120, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
    QColor m_color;
    Fill m_fill = Fill::Solid;
};

// Sets the text role only when it changes: restyling on every keystroke is slow.
void setRoleIfChanged(QWidget* widget, const char* role);

// A card of the calculator: a framed column, with a heading when `titleOut` is given.
QVBoxLayout* calcCard(QWidget* parent, QFrame** cardOut, QLabel** titleOut = nullptr);

} // namespace taktora::calc
