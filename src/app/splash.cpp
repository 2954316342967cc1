/*
 * Paints the product name on the fixed splash background, centred and filled with a horizontal
 * gradient. After the visible delay it fades by animating the opacity property from 1 to 0, and
 * each step repaints through setOpacity. Signals mark the start and the end of the fade.
 */
#include "app/splash.h"

#include "app/theme.h"
#include "store/identity.h"

#include <QApplication>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

namespace taktora {

Splash::Splash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splash"));
    setAccessibleName(QString::fromLatin1(identity::kProductName));
    m_fade = new QPropertyAnimation(this, "opacity", this);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QPropertyAnimation::finished, this, &Splash::finished);
}

void Splash::start() {
    // fadeStarted is emitted 2200 ms after start, just before the first animation step. finished
    // follows 600 ms later through the animation's own signal.
    QTimer::singleShot(kVisibleMs, this, [this] {
        Q_EMIT fadeStarted();
        m_fade->start();
    });
}

void Splash::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(m_opacity);
    p.fillRect(rect(), theme::kSplashBackground);

    QFont font = QApplication::font();
    // The size is 2.4 times the application font's pixel size: a 16 px font gives 38 px text with
    // about 1.5 px of extra letter spacing.
    const qreal px = QFontInfo(font).pixelSize() * 2.4;
    font.setPixelSize(qRound(px));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, px * 0.04);

    const QString name = QString::fromLatin1(identity::kProductName);
    QPainterPath path;
    // The path is built at the origin and then shifted by the distance from its bounding centre to
    // the widget centre, so the glyph outlines themselves are centred.
    path.addText(0, 0, font, name);
    const QRectF bounds = path.boundingRect();
    path.translate(QPointF(width() / 2.0, height() / 2.0) - bounds.center());
    const QRectF placed = path.boundingRect();

    QLinearGradient gradient(placed.left(), 0, placed.right(), 0);
    gradient.setColorAt(0, theme::kSplashGradientStart);
    gradient.setColorAt(1, theme::kSplashGradientEnd);
    p.setPen(Qt::NoPen);
    p.fillPath(path, gradient);
}

} // namespace taktora
