#pragma once
#include "recording/work_measurement.h"
#include "store/records.h"

#include <functional>
#include <optional>
#include <QWidget>
#include <vector>

class QLabel;
class QTableView;

namespace taktora {

class WorkStandardModel;

// The standard times under the summary table: per step the performance
// rating (editable), the observed mean, the normal and the standard time;
// per cycle their sums; and the units per hour at standard time.
class WorkStandardBlock : public QWidget {
    Q_OBJECT
public:
    using Translate = std::function<QString(const char* key, const QVariantMap& values)>;

    explicit WorkStandardBlock(Translate translate, QWidget* parent = nullptr);

    void setStandard(const std::vector<Step>& steps, const WorkStandard& standard);
    void retranslate();

Q_SIGNALS:
    // nullopt: back to the default rating.
    void ratingCommitted(taktora::Id stepId, std::optional<double> percent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();
    void showUnits();

    Translate m_tr;
    double m_unitsPerHour = 0;
    QTableView* m_table = nullptr;
    WorkStandardModel* m_model = nullptr;
    QLabel* m_units = nullptr;
    QLabel* m_formula = nullptr;
};

} // namespace taktora
