#pragma once
#include "recording/work_measurement.h"
#include "store/records.h"

#include <functional>
#include <optional>
#include <QAbstractTableModel>
#include <vector>

namespace taktora {

// The standard times of the displayed recording: one row per step (name,
// performance rating, observed mean, normal time, standard time), then the
// cycle row with the sums. The rating is the one editable cell; a typed
// rating outside 50–200 % or unreadable is refused and the cell keeps the
// stored value.
class WorkStandardModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Translate = std::function<QString(const char* key)>;

    enum Column { NameColumn, RatingColumn, MeanColumn, NormalColumn, StandardColumn, ColumnCount };

    explicit WorkStandardModel(Translate translate, QObject* parent = nullptr);

    // `standard` must describe `steps`.
    void setStandard(const std::vector<Step>& steps, const WorkStandard& standard);
    // Colours and header texts changed.
    void refreshLook();
    int cycleRow() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // A new rating for the step; nullopt: back to the default of 100 %.
    void ratingCommitted(taktora::Id stepId, std::optional<double> percent);

private:
    struct Row {
        Id id = 0;
        QString name;
        StepStandard standard;
    };
    QVariant stepCell(const Row& row, int column, int role) const;
    QVariant cycleCell(int column, int role) const;

    Translate m_tr;
    std::vector<Row> m_rows;
    double m_meanCycleMs = 0;
    double m_normalCycleMs = 0;
    double m_standardCycleMs = 0;
};

} // namespace taktora
