#pragma once
#include <optional>
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace taktora::analysis {

// One row of a horizontal bar list: a label and a value above a bar.
struct BarRow {
    QString label;
    QColor labelColor; // invalid: the theme's text colour
    bool dot = false;  // a small dot in the label colour after the label
    QString value;
    double barPercent = 0;
    QColor barColor;
    std::optional<double> markerPercent; // a dashed vertical marker on the bar
    QString markerTip;
    QString detail; // a small line below the bar
};

struct BarRows {
    std::vector<BarRow> rows;
    std::optional<double> linePercent; // a dashed vertical line across every bar
    QString lineLabel;                 // written above the line
    QColor lineColor;
};

// Draws bar rows (bottleneck, takt, waste summary) in one widget; its
// accessible description reads every row.
class BarRowsView : public QWidget {
    Q_OBJECT
public:
    explicit BarRowsView(QWidget* parent = nullptr);
    void setRows(BarRows rows);
    const BarRows& rows() const { return m_rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight(const BarRow& row) const;
    int top() const;
    QRectF barRect(int index) const;

    void layoutRows();

    BarRows m_rows;
    std::vector<int> m_tops; // top of each row's bar
    int m_height = 0;
};

} // namespace taktora::analysis
