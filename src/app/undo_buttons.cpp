#include "app/undo_buttons.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "store/edit_history.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace taktora {
namespace {

QToolButton* historyButton(QWidget* parent, const char* objectName) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

UndoButtons::UndoButtons(ShellServices& services, QString ns, QString path, QWidget* parent)
    : QWidget(parent), m_services(services), m_ns(std::move(ns)), m_path(std::move(path)),
      m_undo(historyButton(this, "undoButton")), m_redo(historyButton(this, "redoButton")) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_undo);
    layout->addWidget(m_redo);
    connect(m_undo, &QToolButton::clicked, this, [this] {
        if (m_history)
            m_history->undo();
    });
    connect(m_redo, &QToolButton::clicked, this, [this] {
        if (m_history)
            m_history->redo();
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &UndoButtons::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &UndoButtons::applyIcons);
    applyIcons();
    retranslate();
}

void UndoButtons::setHistory(EditHistory* history) {
    disconnect(m_watch);
    m_history = history;
    if (history)
        m_watch = connect(history, &EditHistory::changed, this, &UndoButtons::retranslate);
    retranslate();
}

void UndoButtons::applyIcons() {
    const QColor muted = theme::colors().textMuted;
    m_undo->setIcon(icons::icon(QStringLiteral("arrow-uturn-left"), muted, {}, 18));
    m_redo->setIcon(icons::icon(QStringLiteral("arrow-uturn-right"), muted, {}, 18));
}

void UndoButtons::retranslate() {
    const Texts tr(m_services, m_ns);
    const auto show = [&](QToolButton* b, const char* name, const char* named, bool can,
                          const QString& edit) {
        const QString plain = tr(m_path + QLatin1String(name));
        // The tooltip names the edit (its text is a catalog key); screen readers hear it as the description.
        const QString tip = can && !edit.isEmpty()
                                ? tr(m_path + QLatin1String(named), {{QStringLiteral("edit"), tr(edit)}})
                                : plain;
        b->setEnabled(can);
        b->setAccessibleName(plain);
        b->setToolTip(tip);
        b->setAccessibleDescription(tip == plain ? QString() : tip);
    };
    const EditHistory* h = m_history;
    show(m_undo, "undo", "undoEdit", h && h->canUndo(), h ? h->undoTextKey() : QString());
    show(m_redo, "redo", "redoEdit", h && h->canRedo(), h ? h->redoTextKey() : QString());
}

bool UndoButtons::handleKey(QKeyEvent* event) {
    if (!m_history)
        return false;
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool undo = event->key() == Qt::Key_Z && mods == Qt::ControlModifier;
    const bool redo = (event->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
                      (event->key() == Qt::Key_Y && mods == Qt::ControlModifier);
    if ((!undo && !redo) || isTextField(QApplication::focusWidget()))
        return false;
    if (undo)
        m_history->undo();
    else
        m_history->redo();
    event->accept();
    return true;
}

} // namespace taktora
