/*
 * Helpers that tag widgets with a "role" property for style sheets to match, and keep shown
 * widgets restyled when it changes.
 */
#include "analysis/ui/plain_label.h"

#include <QLabel>
#include <QStyle>

namespace taktora::analysis {

QLabel* plainLabel(QWidget* parent, const char* role, bool wrap) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

void changeRole(QWidget* widget, const char* role) {
    const QString next = QString::fromLatin1(role);
    // Returning early on an unchanged role skips a needless re-polish on every refresh.
    if (widget->property("role").toString() == next)
        return;
    widget->setProperty("role", next);
    // Unpolish then polish makes the style re-read the property; setProperty alone leaves a shown
    // widget styled as before.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace taktora::analysis
