#include "exchange/ui/export_choice_button.h"

#include "app/icons.h"
#include "app/spinner.h"
#include "app/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kIconSize = 24;
} // namespace

ExportChoiceButton::ExportChoiceButton(const QString& iconName, QWidget* parent)
    : QPushButton(parent), m_iconName(iconName) {
    setObjectName(QStringLiteral("exportChoice"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_icon = new QLabel(this);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_spinner = new Spinner(kIconSize, this);
    m_spinner->setFixedSize(kIconSize, kIconSize);
    m_spinner->hide();
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("exportChoiceLabel"));
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("exportChoiceDesc"));
    m_description->setWordWrap(true);
    for (QLabel* l : {m_icon, m_label, m_description}) {
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_label);
    texts->addWidget(m_description);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    applyIcon();
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyIcon(); });
}

void ExportChoiceButton::setTexts(const QString& label, const QString& description) {
    m_label->setText(label);
    m_description->setText(description);
    setAccessibleName(label);
    setAccessibleDescription(description);
    updateGeometry();
}

void ExportChoiceButton::setBusy(bool busy) {
    m_busy = busy;
    m_icon->setVisible(!busy);
    m_spinner->setVisible(busy);
}

// The button's own text is empty: its size is that of the row inside.
QSize ExportChoiceButton::sizeHint() const {
    return layout()->sizeHint();
}

QSize ExportChoiceButton::minimumSizeHint() const {
    return layout()->minimumSize();
}

bool ExportChoiceButton::hasHeightForWidth() const {
    return layout()->hasHeightForWidth();
}

int ExportChoiceButton::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

void ExportChoiceButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyIcon();
}

void ExportChoiceButton::applyIcon() {
    const ThemeColors& c = theme::colors();
    const QColor color = isEnabled() ? c.accent : c.textMuted;
    m_icon->setPixmap(icons::pixmap(m_iconName, color, kIconSize, devicePixelRatioF()));
}

} // namespace taktora
