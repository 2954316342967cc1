#include "coaching/ui/wrap_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace taktora {

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent), m_label(new QLabel(this)) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(m_label);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapButton::setLabel(const QString& text) {
    m_label->setText(text);
    updateGeometry();
}

QString WrapButton::label() const {
    return m_label->text();
}

QSize WrapButton::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    return QSize(hint.width(), heightForWidth(hint.width()));
}

QSize WrapButton::minimumSizeHint() const {
    return QSize(80, layout()->minimumSize().height());
}

int WrapButton::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

} // namespace taktora
