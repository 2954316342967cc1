#pragma once
#include <QColor>
#include <QWidget>

class QLabel;

namespace taktora::analysis {

// A small colour mark of a legend or a list row.
class Swatch : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Square, Dot, Line, DashedLine };
    Swatch(const QColor& color, Shape shape, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    Shape m_shape;
};

// A legend entry: the mark and a plain-text label beside it.
QWidget* legendItem(QWidget* parent, const QColor& color, const QString& text,
                    Swatch::Shape shape = Swatch::Shape::Square);

} // namespace taktora::analysis
