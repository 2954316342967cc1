#pragma once
#include "analysis/analysis_controller.h"
#include "analysis/ui/section_content.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace taktora {
class Database;
class ShellServices;
class UndoButtons;
} // namespace taktora

namespace taktora::analysis {

class SectionCard;

// Every analysis of one recording on one screen: the recording picker, the
// choice among its recordings, and the sections in the user's arrangement.
// The page draws its controller and forwards input to it.
class AnalysisPage : public QWidget {
    Q_OBJECT
public:
    using SectionFactory = std::function<SectionContent*(ShellServices& services, QWidget* parent)>;

    explicit AnalysisPage(ShellServices& services, QWidget* parent = nullptr);
    AnalysisPage(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~AnalysisPage() override;

    // Content of a built-in section that lives elsewhere ("workflow",
    // "methods"); such a section is offered only once its factory is set.
    void setSectionFactory(const QString& id, SectionFactory factory);

    AnalysisController& controller() const { return *m_controller; }
    // The card of a drawn (or once drawn) section; nullptr otherwise.
    SectionCard* card(const QString& id) const;
    // The drawn sections' cards in grid order.
    QList<SectionCard*> drawnCards() const;
    // Opens the chart dialog for a new configuration or for `existing`.
    void openChartDialog(const std::optional<ChartConfig>& existing = std::nullopt);
    // Drops a dragged section onto another (as the mouse does).
    void dropSection(const QString& dragged, const QString& target);
    UndoButtons* undoButtons() const { return m_undo; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void retranslate();
    void scheduleRefresh();
    void refresh();
    void refreshPicker();
    void refreshTop();
    void relayout();
    void refreshHiddenButtons();
    void feed(SectionCard* card);
    SectionInput input() const;
    SectionCard* ensureCard(const QString& id);
    SectionContent* createContent(const QString& id);
    QString titleOf(const QString& id) const;
    QString recordingNameOf(int recording) const;
    int columns() const;
    void onDragStarted(const QString& id);
    void onDragMoved(const QPoint& globalPos);
    void onDragEnded(const QPoint& globalPos, bool drop);
    SectionCard* cardAt(const QPoint& globalPos) const;
    void showSaveError(const QString& error);

    ShellServices& m_services;
    Database& m_db;
    AnalysisController* m_controller;
    QHash<QString, SectionFactory> m_factories;
    QHash<QString, SectionCard*> m_cards;
    int m_dataVersion = 0;
    bool m_refreshPending = false;
    int m_columns = 0;
    QStringList m_placed;
    QString m_dragged;
    QPointer<SectionCard> m_dropTarget;

    QWidget* m_content = nullptr;
    QWidget* m_pickerRow = nullptr;
    QLabel* m_pickerLabel = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_noMeasurements = nullptr;
    QPushButton* m_recordingChoice = nullptr;
    QMenu* m_recordingMenu = nullptr;
    UndoButtons* m_undo = nullptr;
    QPushButton* m_newChart = nullptr;
    QPushButton* m_editToggle = nullptr;
    QLabel* m_archivedLine = nullptr;
    QWidget* m_hiddenRow = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QWidget* m_noSessions = nullptr;
    QLabel* m_noSessionsTitle = nullptr;
    QLabel* m_createFirst = nullptr;
};

} // namespace taktora::analysis
