#pragma once
#include "recording/ui/cycle_results_model.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QAction;
class QTableView;
class QToolButton;

namespace taktora {

// The collapsible "Cycle Results" block of the recording view. Over stored
// times the context menu of a cell and Ctrl+Shift+X on the current cell
// exclude that time or count it again.
class CycleResultsSection : public QWidget {
    Q_OBJECT
public:
    explicit CycleResultsSection(QWidget* parent = nullptr);

    // `stored`: see CycleResultsModel::setContent.
    void setContent(const CyclesReport& report, int cyclesShown, const QStringList& stepNames,
                    const StepList* stored = nullptr);
    void retranslate(const QString& heading, const QString& cycleColumn, const QString& totalColumn);
    // The menu entry for a time counted now and for an excluded one, and what the marks say.
    void setExclusionTexts(const QString& exclude, const QString& include,
                           CycleResultsModel::MarkTexts marks);
    // Off while an archived recording is on display.
    void setExclusionEnabled(bool enabled);
    bool isOpen() const;
    int cyclesShown() const { return m_cyclesShown; }
    const QStringList& stepNames() const { return m_names; }
    void setOpen(bool open);

    QTableView* table() const { return m_table; }
    CycleResultsModel* model() const { return m_model; }
    QToolButton* toggle() const { return m_toggle; }
    QAction* excludeAction() const { return m_exclude; }

Q_SIGNALS:
    // `step` in column order.
    void exclusionRequested(int step, int cycle, bool excluded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    void fitHeight();
    void restyle();
    void openCellMenu(const QPoint& pos);
    void updateExcludeAction();

    QToolButton* m_toggle = nullptr;
    QAction* m_exclude = nullptr;
    QString m_excludeText;
    QString m_includeText;
    bool m_exclusionEnabled = true;
    QTableView* m_table = nullptr;
    CycleResultsModel* m_model = nullptr;
    QTimer m_pulse;
    int m_cyclesShown = 0;
    QStringList m_names;
};

} // namespace taktora
