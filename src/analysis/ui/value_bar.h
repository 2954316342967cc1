#pragma once
#include "analysis/value_summary.h"

#include <QStringList>
#include <QWidget>

namespace taktora::analysis {

// The stacked bar of the value summary: one segment per category by its
// share of the time, then a grey one for unclassified time.
class ValueBar : public QWidget {
    Q_OBJECT
public:
    explicit ValueBar(QWidget* parent = nullptr);
    // `labels` name the three categories and the unclassified time.
    void setSegments(std::vector<ValueSegment> segments, QStringList labels);
    QString tipAt(const QPoint& pos) const;
    QSize sizeHint() const override { return {400, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString tipOf(const ValueSegment& segment) const;

    std::vector<ValueSegment> m_segments;
    QStringList m_labels;
};

} // namespace taktora::analysis
