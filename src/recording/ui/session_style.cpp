#include "recording/ui/session_style.h"

#include "app/theme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace taktora {

QString sessionStyleSheet(const ThemeColors& c) {
    QString s = QStringLiteral(R"(
QFrame#sessionCard, QFrame#summaryBox, QFrame#sessionPanel {
    background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#sessionCard:hover { border: 1px solid %ACCENT%; }
QFrame#sessionCard[focused="true"] { border: 2px solid %ACCENT%; }
QFrame#targetBanner { background-color: %SOFT%; border: 1px solid %ACCENT%; border-radius: 10px; }
QFrame#targetBanner QLabel { color: %SOFTTEXT%; }
QPushButton#reflectionEntry { text-align: left; background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 8px; padding: 10px 14px; }
QPushButton#reflectionEntry:hover { border: 1px solid %ACCENT%; }
QPushButton#reflectionEntry:focus { border: 2px solid %ACCENT%; padding: 9px 13px; }
QLabel[role="muted"] { color: %MUTED%; }
QLabel[role="heading"] { font-weight: 700; font-size: 11pt; }
QLabel[role="title"] { font-weight: 700; font-size: 18pt; }
QLabel[role="cardTitle"] { font-weight: 700; font-size: 13pt; }
QLabel[role="value"] { font-weight: 700; font-size: 15pt; }
QLabel[role="success"] { color: %SUCCESS%; font-weight: 700; font-size: 15pt; }
QLabel[role="error"] { color: %ERROR%; }
QLabel[role="hint"] { color: %MUTED%; font-size: 8pt; }
QLineEdit[invalid="true"] { border: 2px solid %ERROR%; padding: 4px 7px; }
QTableView#summaryTable { background-color: %SURFACE%; alternate-background-color: %ALT%; color: %TEXT%;
    gridline-color: %BORDER%; border: 1px solid %BORDER%; border-radius: 8px; }
QTableView#summaryTable QHeaderView::section { background-color: %ALT%; border: none;
    border-bottom: 1px solid %BORDER%; padding: 6px 10px; font-weight: 700; }
QToolButton#linkButton { color: %ACCENT%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 2px 4px; }
QToolButton#linkButton:hover { text-decoration: underline; }
QToolButton#linkButton:focus { border: 2px solid %ACCENT%; }
QToolButton#linkButton:disabled { color: %MUTED%; }
QToolButton#iconButton { color: %MUTED%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 4px; }
QToolButton#iconButton:hover { background-color: %ALT%; color: %TEXT%; }
QToolButton#iconButton:focus { border: 2px solid %ACCENT%; }
QPushButton#titleButton { color: %TEXT%; background: transparent; border: 2px solid transparent; border-radius: 8px;
    padding: 2px 4px; text-align: left; font-weight: 700; font-size: 18pt; }
QPushButton#titleButton:hover { background-color: %ALT%; }
QPushButton#titleButton:focus { border: 2px solid %ACCENT%; padding: 2px 4px; }
QFrame#targetBanner QToolButton#linkButton { color: %SOFTTEXT%; font-weight: 600; padding: 0px 2px; }
)");
    s = theme::fillColors(s, c);
    return s;
}

void applySessionStyle(QWidget* root) {
    root->setStyleSheet(sessionStyleSheet(theme::colors()));
    QPointer<QWidget> guard(root);
    QObject::connect(&theme::Notifier::instance(), &theme::Notifier::changed, root, [guard] {
        if (guard)
            guard->setStyleSheet(sessionStyleSheet(theme::colors()));
    });
}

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
