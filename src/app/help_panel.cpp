#include "app/help_panel.h"

#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

HelpPanel::HelpPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("helpPanel"));
    setAttribute(Qt::WA_StyledBackground, true);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("panelTitle"));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("headerButton"));
    m_close->setIconSize(QSize(18, 18));
    m_close->setFocusPolicy(Qt::StrongFocus);
    connect(m_close, &QToolButton::clicked, this, &HelpPanel::closeRequested);

    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close);

    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("muted"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_body = new QVBoxLayout;
    m_body->addWidget(m_empty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(m_body, 1);
    layout->addStretch(0);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &HelpPanel::refreshIcons);
    refreshIcons();
    retranslate();
}

void HelpPanel::setContent(QWidget* content) {
    delete m_content;
    m_content = content;
    m_empty->setVisible(content == nullptr);
    if (content)
        m_body->addWidget(content, 1);
}

void HelpPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Q_EMIT closeRequested();
    else
        QWidget::keyPressEvent(event);
}

void HelpPanel::retranslate() {
    m_title->setText(i18n::tr(QStringLiteral("help.panelTitle")));
    setAccessibleName(m_title->text());
    m_empty->setText(i18n::tr(QStringLiteral("help.noContent")));
    const QString close = i18n::tr(QStringLiteral("actions.close"));
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
}

void HelpPanel::refreshIcons() {
    m_close->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted, {}, 18));
}

} // namespace taktora
