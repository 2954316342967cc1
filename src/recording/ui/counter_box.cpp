/*
 * A title above a "−", number, "+" row. Clicks are relayed unchanged as decreaseRequested and
 * increaseRequested. The owner sets the value, title, labels and enabled state, and the box never
 * changes its own number.
 */
#include "recording/ui/counter_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {

QPushButton* roundButton(const QString& sign, QWidget* parent) {
    auto* b = new QPushButton(sign, parent);
    // The object name lets a style sheet select these buttons.
    b->setObjectName(QStringLiteral("counterButton"));
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

CounterBox::CounterBox(QWidget* parent) : QWidget(parent) {
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("muted"));
    // Starts from the label's current font so that only size, weight, capitals and spacing change.
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(13);
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setCapitalization(QFont::AllUppercase);
    titleFont.setLetterSpacing(QFont::PercentageSpacing, 105);
    m_title->setFont(titleFont);

    m_minus = roundButton(QStringLiteral("−"), this);
    m_plus = roundButton(QStringLiteral("+"), this);
    m_value = new QLabel(this);
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setMinimumWidth(48);
    QFont valueFont = m_value->font();
    valueFont.setPixelSize(30);
    valueFont.setWeight(QFont::Bold);
    m_value->setFont(valueFont);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_minus);
    row->addWidget(m_value);
    row->addWidget(m_plus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addLayout(row);

    // Signal-to-signal connections: a click is passed on, and the owner decides what changes.
    connect(m_minus, &QPushButton::clicked, this, &CounterBox::decreaseRequested);
    connect(m_plus, &QPushButton::clicked, this, &CounterBox::increaseRequested);
}

void CounterBox::setTitle(const QString& title) {
    m_title->setText(title);
    // The number label is named after the title, so assistive technology announces the number
    // under that title.
    m_value->setAccessibleName(title);
}

void CounterBox::setButtonLabels(const QString& decrease, const QString& increase) {
    m_minus->setAccessibleName(decrease);
    m_minus->setToolTip(decrease);
    m_plus->setAccessibleName(increase);
    m_plus->setToolTip(increase);
}

void CounterBox::setValue(int value) {
    const QString text = QString::number(value);
    // An unchanged number returns early, leaving the text and accessible description untouched.
    if (text == m_value->text())
        return;
    m_value->setText(text);
    // The name is the title; the number itself reaches assistive technology here.
    m_value->setAccessibleDescription(text);
}

void CounterBox::setDecreaseEnabled(bool enabled) {
    m_minus->setEnabled(enabled);
}

void CounterBox::setIncreaseEnabled(bool enabled) {
    m_plus->setEnabled(enabled);
}

} // namespace taktora
