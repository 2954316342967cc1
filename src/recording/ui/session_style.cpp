#include "recording/ui/session_style.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace taktora {

void setTextRole(QWidget* widget, const char* role) {
    widget->setProperty("role", QString::fromLatin1(role));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

void setStyleFlag(QWidget* widget, const char* name, bool on) {
    if (widget->property(name).toBool() == on)
        return;
    widget->setProperty(name, on);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QLabel* textLabel(QWidget* parent, const char* role, bool wrap) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    setTextRole(l, role);
    return l;
}

CentredColumn centredColumn(QWidget* page, const QString& objectName, int maxWidth) {
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* viewport = new QWidget(scroll);
    viewport->setObjectName(objectName);
    scroll->setWidget(viewport);
    auto* centre = new QHBoxLayout(viewport);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(viewport);
    content->setMaximumWidth(maxWidth);
    centre->addWidget(content);
    return {scroll, content, new QVBoxLayout(content)};
}

} // namespace taktora
