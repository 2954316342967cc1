#pragma once
#include <QAbstractButton>
#include <QColor>

namespace taktora::analysis {

// A toggle drawn in a fixed colour of its own (a waste type, a value
// category): filled with white text when checked, otherwise a faint border
// and text in the colour. Screen readers hear its checked state.
class ChipButton : public QAbstractButton {
    Q_OBJECT
public:
    ChipButton(const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace taktora::analysis
