#pragma once
#include "analysis/chart_config.h"
#include "analysis/ui/chart_labels.h"
#include "app/backdrop_dialog.h"

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace taktora {
class Database;
}

namespace taktora::analysis {

class OptionPicker;

// Creates, edits or deletes one chart configuration of a recording. Drawn
// over its host's window; Escape or a click beside the box closes it unsaved.
class ChartDialog : public BackdropDialog {
    Q_OBJECT
public:
    ChartDialog(Database& db, Id sessionId, std::optional<ChartConfig> existing, int nextSortOrder,
                bool calculatorLinked, QWidget* parent = nullptr, Translate tr = defaultTranslate());

    // The choice as it stands (for tests and the caller).
    const ChartConfig& choice() const { return m_choice; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* deleteButton() const { return m_delete; }
    OptionPicker* metricPicker() const { return m_metric; }
    QWidget* layoutRow() const { return m_layoutRow; }
    QLabel* calculatorHint() const { return m_hint; }
    void chooseChartType(const QString& type);

private:
    void refresh();
    void save();
    void remove();

    Database& m_db;
    Id m_sessionId;
    std::optional<ChartConfig> m_existing;
    int m_nextSortOrder;
    bool m_calculatorLinked;
    Translate m_tr;
    ChartConfig m_choice;
    QLineEdit* m_name;
    QButtonGroup* m_types;
    OptionPicker* m_axis;
    OptionPicker* m_metric;
    QLabel* m_hint;
    QWidget* m_layoutRow;
    QButtonGroup* m_layouts;
    QPushButton* m_delete = nullptr;
    QPushButton* m_save;
};

} // namespace taktora::analysis
