#pragma once
#include "analysis/dashboard_figures.h"
#include "analysis/dashboard_layout.h"

#include <functional>
#include <QFrame>
#include <QHash>
#include <QPointer>

class QShortcut;
class QVBoxLayout;

namespace taktora {
class Database;
class ShellServices;
} // namespace taktora

namespace taktora::analysis {

class DashboardFrame;
class DashboardInputs;
class DashboardToolbar;

// The dashboard at the top of the home page: the widgets of the stored
// arrangement one below the other, each in a frame, and the toolbar that
// arranges them. Follows the store through its inputs; every change of the
// arrangement is stored at once, and one that cannot be stored is reported
// and not shown. Edit mode ends whenever the card is shown anew.
class DashboardCard : public QFrame {
    Q_OBJECT
public:
    DashboardCard(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~DashboardCard() override;

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    const DashboardLayout& layout() const { return m_layout; }
    const DashboardInputs& inputs() const { return *m_inputs; }
    // The ids drawn, in order (widgets without content leave no frame).
    QStringList drawnWidgets() const;
    DashboardFrame* frame(const QString& id) const { return m_frames.value(id); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    // Runs a change of the arrangement; one that cannot be stored is reported
    // and the card shows the arrangement as it is still stored.
    bool write(const std::function<void()>& change);
    QWidget* buildBody(const QString& id, QWidget* parent);
    QString stampOf(const QString& id) const;
    DashboardFrame* addFrame(const QString& id);
    void dropFrame(const QString& id);
    DashboardFrame* frameAt(const QPoint& globalPos) const;
    void moveByKeyboard(const QString& id, int direction);
    void onDragStarted(const QString& id);
    void onDragMoved(const QPoint& globalPos);
    void onDragEnded(const QPoint& globalPos);
    void endDrag();
    void escape();
    void contentChanged();

    ShellServices& m_services;
    DashboardInputs* m_inputs;
    DashboardLayout m_layout;
    DashboardToolbar* m_toolbar;
    QVBoxLayout* m_column;
    QWidget* m_tint;
    QShortcut* m_escape;
    QHash<QString, DashboardFrame*> m_frames;
    QHash<QString, QString> m_emptyStamps; // widgets that had nothing to show
    bool m_editing = false;
    bool m_kpiChipsOpen = false;
    int m_contentVersion = 0; // data, language, work domain and theme
    int m_exampleVersion = -1;
    DashboardFigures m_example;
    QString m_dragged;
    QPointer<DashboardFrame> m_dropTarget;
};

} // namespace taktora::analysis
