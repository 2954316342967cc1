// The recording view's undo and redo: two buttons in the selector row and the
// keys Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y while the view is shown. A focused
// text field takes these keys for its own text first.
#include "app/icons.h"
#include "app/theme.h"
#include "app/typing_focus.h"
#include "recording/recording_controller.h"
#include "recording/ui/recording_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

namespace taktora {

QWidget* RecordingView::buildUndoControls() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    RecordingController* c = m_controller;
    auto button = [&](const char* name, auto action) {
        auto* b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setIconSize(QSize(20, 20));
        b->setCursor(Qt::PointingHandCursor);
        // Only Tab focuses them: a click leaves the focus where it was, so
        // Space or Enter meant for the recorder never presses them.
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QToolButton::clicked, c, action);
        layout->addWidget(b);
        return b;
    };
    m_undo = button("undoButton", [c] { c->undo(); });
    m_redo = button("redoButton", [c] { c->redo(); });

    const auto shortcut = [this](const QKeySequence& keys, bool forward) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, m_controller, [c = m_controller, forward] {
            // Ctrl+Y is no undo key of a text field everywhere; it must not undo the page under the typing
            // either.
            if (takesTyping(QApplication::focusWidget()))
                return;
            if (forward)
                c->redo();
            else
                c->undo();
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), true);

    connect(&m_controller->history(), &StepEditHistory::changed, this, &RecordingView::refreshUndo);
    connect(m_controller, &RecordingController::undoFailed, this, [this](const StepEditFailure& failure) {
        const QString edit = m_tr(editNameKey(failure.kind));
        const QString reason = failure.stale ? m_tr("undo.staleReason") : failure.message;
        const char* key = failure.run == StepEditFailure::Run::Redo ? "undo.redoFailed" : "undo.undoFailed";
        m_services.toast(m_tr(key, {{QStringLiteral("edit"), edit}, {QStringLiteral("reason"), reason}}),
                         ToastKind::Error);
    });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyUndoIcons(); });
    applyUndoIcons();
    return box;
}

void RecordingView::applyUndoIcons() {
    const ThemeColors& c = theme::colors();
    m_undo->setIcon(icons::icon(QStringLiteral("undo"), c.textMuted, c.text));
    m_redo->setIcon(icons::icon(QStringLiteral("redo"), c.textMuted, c.text));
}

void RecordingView::retranslateUndo() {
    m_undo->setAccessibleName(m_tr("undo.undo"));
    m_redo->setAccessibleName(m_tr("undo.redo"));
    refreshUndo();
}

void RecordingView::refreshUndo() {
    const RecordingController& c = *m_controller;
    const bool canUndo = c.canUndo();
    const bool canRedo = c.canRedo();
    m_undo->setEnabled(canUndo);
    m_redo->setEnabled(canRedo);
    // The tooltip names the edit; assistive technology hears it as the description.
    const std::optional<EditKind> undoKind = c.history().undoKind();
    const std::optional<EditKind> redoKind = c.history().redoKind();
    const QString undoText =
        canUndo && undoKind ? m_tr("undo.undoNamed", {{QStringLiteral("edit"), m_tr(editNameKey(*undoKind))}})
                            : m_tr("undo.undo");
    const QString redoText =
        canRedo && redoKind ? m_tr("undo.redoNamed", {{QStringLiteral("edit"), m_tr(editNameKey(*redoKind))}})
                            : m_tr("undo.redo");
    m_undo->setToolTip(undoText);
    m_undo->setAccessibleDescription(undoText);
    m_redo->setToolTip(redoText);
    m_redo->setAccessibleDescription(redoText);
}

} // namespace taktora
