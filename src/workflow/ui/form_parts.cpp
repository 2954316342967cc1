/*
 * Helpers that the workflow forms share: a muted field label, a close button that re-tints itself
 * when the theme changes, a tab-order chain for forms added late, a text field of fixed height
 * with a character limit, and a lookup of a waste type's name that tries the recording catalog
 * first.
 */
#include "workflow/ui/form_parts.h"

#include "app/icons.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

namespace taktora::workflow::form {

QLabel* fieldLabel(QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(parent);
    // Plain text, so a translated string is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setBuddy(buddy);
    setTextRole(l, "muted");
    return l;
}

QToolButton* closeButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("iconButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted, {}, 18));
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(&theme::Notifier::instance(), &theme::Notifier::changed, b, [b] {
        b->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted, {}, 18));
    });
    return b;
}

void setCloseLabel(QToolButton* button, const QString& name) {
    button->setAccessibleName(name);
    button->setToolTip(name);
}

void placeInTabOrder(QWidget* before, const QList<QWidget*>& chain, QWidget* after) {
    QWidget* previous = before;
    for (QWidget* w : chain) {
        // With a null before, the chain is still linked within itself.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // With an empty chain, before is linked directly to after.
    if (previous && after)
        QWidget::setTabOrder(previous, after);
}

void limitLines(QPlainTextEdit* edit, int lines, int limit) {
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // For example, 3 lines at a spacing of 16 with a margin of 4 give 48 + 8 + 10 = 66 pixels.
    edit->setFixedHeight(lines * lineHeight + 2 * int(edit->document()->documentMargin()) + 10);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() <= limit)
            return;
        QTextCursor cursor = edit->textCursor();
        // The cursor is clamped before the text is replaced, because setPlainText moves it. For
        // example, pasting up to 230 characters with a limit of 200 leaves the cursor at 200.
        const int position = std::min(cursor.position(), limit);
        edit->setPlainText(text.left(limit));
        cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    });
}

} // namespace taktora::workflow::form

#include "app/services.h"

namespace taktora::workflow::form {

QString wasteLabel(const ShellServices& services, const QString& key) {
    const QString path = QStringLiteral("steps.mudaTypes.") + key;
    const QString shared = services.tr(path, {}, QStringLiteral("recording"));
    // A result equal to the key is taken as no entry, so the workflow catalog is asked next.
    if (shared != path)
        return shared;
    return services.tr(QStringLiteral("mudaTypes.") + key, {}, QStringLiteral("workflow"));
}

} // namespace taktora::workflow::form
