/*
 * Draws a loading indicator: a track circle in the border colour with a 100-degree accent arc
 * whose start moves 6 degrees on each timer tick. The timer runs only between show and hide
 * events. The screen widget centres one such spinner between two stretches.
 */
#include "app/spinner.h"

#include "app/theme.h"
#include "i18n/catalog.h"

#include <QPainter>
#include <QVBoxLayout>

namespace taktora {

Spinner::Spinner(int diameter, QWidget* parent) : QWidget(parent), m_diameter(diameter) {
    setAttribute(Qt::WA_TranslucentBackground);
    // A full turn is 60 ticks of 16 ms, so about 960 ms.
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

QSize Spinner::sizeHint() const {
    return {m_diameter, m_diameter};
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the diameter but at least 3 px: 72 gives 7 and 20 gives 3. The box is
    // inset by it so the stroke stays inside the widget.
    const int pen = qMax(3, m_diameter / 10);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    const qreal side = qMin(box.width(), box.height());
    const QRectF circle(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QColor track = theme::colors().border;
    p.setPen(QPen(track, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(circle);
    p.setPen(QPen(theme::colors().accent, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree, and the negative start makes the arc turn clockwise
    // as the angle grows.
    p.drawArc(circle, -m_angle * 16, 100 * 16);
}

void Spinner::showEvent(QShowEvent*) {
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent*) {
    m_timer.stop();
}

SpinnerScreen::SpinnerScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spinnerScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* spinner = new Spinner(72, this);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    layout->addStretch(1);
    retranslate();
}

void SpinnerScreen::retranslate() {
    setAccessibleName(i18n::tr(QStringLiteral("appShell.loading")));
}

} // namespace taktora
