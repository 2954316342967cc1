#pragma once
#include "recording/summary_figures.h"
#include "store/records.h"

#include <functional>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

namespace taktora {

// Rows: one per displayed step, then the totals row. Columns: step, the
// visible cycles, avg, min, max. Texts are made when the view asks for them,
// so a new recording costs only the copy of its times.
class SummaryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Translate = std::function<QString(const char* key)>;

    explicit SummaryTableModel(Translate translate, QObject* parent = nullptr);

    // `figures` must describe `displayed`.
    void setRecording(const std::vector<Step>& displayed, const SummaryFigures& figures, int cycleCount);
    void setFirstVisible(int first);
    // Colours and header texts changed.
    void refreshLook();

    int visibleCycles() const;
    int firstVisible() const { return m_first; }
    // Column of the first cycle, and of avg/min/max.
    static constexpr int kFirstCycleColumn = 1;
    int avgColumn() const { return kFirstCycleColumn + visibleCycles(); }
    int minColumn() const { return avgColumn() + 1; }
    int maxColumn() const { return avgColumn() + 2; }
    int totalRow() const { return static_cast<int>(m_rows.size()); }
    // The texts of `column` (the step column excluded) one of which is the
    // widest: the largest figure, and the starred one where the column has it.
    QStringList widestTexts(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // How a stored time counts: shown either way, an excluded one struck through.
    enum class Mark : unsigned char { None, Excluded, Outlier };
    struct Row {
        QString name;
        std::vector<double> times; // per cycle column; negative = empty slot
        std::vector<Mark> marks;   // per cycle column
        StepStats stats;
    };
    // Cycle index of a column, or -1 for the other columns.
    int cycleOf(int column) const;
    QVariant stepCell(const Row& row, int column, int role) const;
    QVariant timeCell(const Row& row, int cycle, int role) const;
    QVariant totalCell(int column, int role) const;

    Translate m_tr;
    std::vector<Row> m_rows;
    std::vector<double> m_totals;
    double m_fastestMs = 0;
    int m_cycleCount = 0;
    int m_first = 0;
};

} // namespace taktora
