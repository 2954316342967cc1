#pragma once
#include "recording/recorder.h"
#include "recording/time_marks.h"
#include "store/queries.h"
#include "store/records.h"

#include <functional>
#include <optional>
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace taktora {

// Cycles of the recorder's last report, highest first: a coloured dot and
// the number, each step's duration, the total.
//
// Where the run was stored (the recording view), the stored times of the
// current recording lie over it: a cell shows the stored time, an excluded
// one struck through and muted, a possible outlier with a warning mark, and
// the cycle totals leave excluded times out. Unsaved runs (stopwatch pages)
// show the recorder's durations as they are.
class CycleResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the marks say, in the host's language.
    struct MarkTexts {
        std::function<QString(const QString& time)> excluded;  // "12.40s, excluded"
        std::function<QString(const QString& time)> candidate; // "30.00s, possible outlier"
        QString excludedTip;
        QString candidateTip;
    };

    // A stored time that can be excluded or counted again.
    struct StoredTime {
        int step = 0; // column order
        int cycle = 0;
        bool excluded = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // `stored`: the steps as stored, one per step column in the same order, or
    // null for an unsaved run.
    void setContent(const CyclesReport& report, int cyclesShown, const QStringList& stepNames,
                    const StepList* stored = nullptr);
    void setTexts(const QString& cycleColumn, const QString& totalColumn);
    void setMarkTexts(MarkTexts texts);
    // Step names are cut to their column here; the header would clip them.
    void setHeaderFit(std::function<QString(int section, const QString& text)> fit) {
        m_fit = std::move(fit);
    }
    void headerResized(int section) { Q_EMIT headerDataChanged(Qt::Horizontal, section, section); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int cycleOfRow(int row) const { return m_rows - 1 - row; }
    // The cell of the running step, invalid while nothing is being recorded.
    QModelIndex runningCell() const;
    // The stored time shown at `index`, if there is one.
    std::optional<StoredTime> storedTimeAt(const QModelIndex& index) const;
    bool hasStoredTimes() const { return m_hasStored; }

private:
    enum class Kind { Completed, Recording, Pending };
    Kind kindOf(int cycle) const;
    const std::optional<Measurement>* storedSlot(int step, int cycle) const;
    TimeMark markOf(int step, int cycle) const;
    // The duration a step cell shows; none for a dash.
    std::optional<double> cellMs(int step, int cycle, Kind kind) const;
    double totalOf(int cycle) const;
    QString cellText(int step, int cycle, Kind kind, int role) const;
    void collectStoredChanges(const std::vector<Step>& stored,
                              const std::vector<std::vector<TimeMark>>& marks,
                              std::vector<int>& touched) const;

    CyclesReport m_report;
    QStringList m_names;
    int m_rows = 0;
    int m_steps = 0;
    int m_best = -1;
    bool m_hasStored = false;
    std::vector<Step> m_stored;                 // the current recordings only
    std::vector<std::vector<TimeMark>> m_marks; // per step column
    QString m_cycleColumn;
    QString m_totalColumn;
    MarkTexts m_markTexts;
    std::function<QString(int, const QString&)> m_fit;
};

} // namespace taktora
