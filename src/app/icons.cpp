/*
 * Loads SVG icons from the Qt resources, recolours them and renders them into pixmaps and
 * multi-resolution QIcons, and lists the icons shown on the icon overview page. Each SVG's text is
 * read once into a function-local cache. pixmap() copies that text, swaps the "currentColor"
 * keyword for a colour and paints it at the requested scale. icon() calls pixmap() once for each
 * state and scale it fills.
 */
#include "app/icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace taktora::icons {

namespace {

QByteArray svgSource(const QString& name) {
    static QHash<QString, QByteArray> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QFile file(QStringLiteral(":/resources/icons/") + name + QStringLiteral(".svg"));
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    else
        qWarning().noquote() << "[Icons] Missing icon:" << name;
    // A missing file is cached as empty data too, so the warning appears once per name and the
    // file is not opened again.
    cache.insert(name, data);
    return data;
}

// The qobject_cast is null for a plain QCoreApplication or when no application exists, and the
// ratio then falls back to 1.0.
qreal screenRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qApp->devicePixelRatio() : 1.0;
}

} // namespace

QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    QByteArray svg = svgSource(name);
    // The colour is written as #rrggbb, so its alpha is lost from the SVG text and is applied as
    // painter opacity below instead.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    // Physical side in pixels, never below 1: a 20 px icon at ratio 1.5 becomes a 30×30 pixmap.
    const int px = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pm(px, px);
    pm.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (color.alphaF() < 1.0)
        p.setOpacity(color.alphaF());
    renderer.render(&p);
    p.end();
    // Tagging the ratio makes Qt draw that 30 px pixmap in 20 logical pixels.
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

QIcon icon(const QString& name, const QColor& color, const QColor& activeColor, int size) {
    QIcon result;
    const qreal ratio = screenRatio();
    // On a screen whose ratio is 1 or 2, the third scale repeats one of the first two.
    for (qreal dpr : {1.0, 2.0, ratio}) {
        result.addPixmap(pixmap(name, color, size, dpr), QIcon::Normal, QIcon::Off);
        // Without a valid activeColor, the checked (On) states get no pixmaps of their own.
        if (activeColor.isValid()) {
            result.addPixmap(pixmap(name, activeColor, size, dpr), QIcon::Normal, QIcon::On);
            result.addPixmap(pixmap(name, activeColor, size, dpr), QIcon::Active, QIcon::On);
        }
        QColor disabled = color;
        // The disabled variant is the normal colour at alpha 0.45, which pixmap() turns into
        // painter opacity.
        disabled.setAlphaF(0.45);
        result.addPixmap(pixmap(name, disabled, size, dpr), QIcon::Disabled, QIcon::Off);
    }
    return result;
}

QIcon logo() {
    QIcon result;
    QSvgRenderer renderer(QStringLiteral(":/resources/icons/logo.svg"));
    // The logo keeps its own colours and is rendered at these fixed sizes with the ratio left at
    // 1.
    for (int size : {24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        p.end();
        result.addPixmap(pm);
    }
    return result;
}

const std::vector<IconGroup>& groups() {
    static const std::vector<IconGroup> list = {
        {QStringLiteral("iconPreview.header"),
         {QStringLiteral("logo"), QStringLiteral("help"), QStringLiteral("globe"),
          QStringLiteral("chevron-down"), QStringLiteral("production"), QStringLiteral("administration"),
          QStringLiteral("sun"), QStringLiteral("moon")}},
        {QStringLiteral("iconPreview.navigation"),
         {QStringLiteral("coaching"), QStringLiteral("sessions"), QStringLiteral("calculator"),
          QStringLiteral("stopwatch"), QStringLiteral("analysis"), QStringLiteral("chevron-left"),
          QStringLiteral("chevron-right")}},
        {QStringLiteral("iconPreview.feedback"),
         {QStringLiteral("success"), QStringLiteral("error"), QStringLiteral("info"), QStringLiteral("close"),
          QStringLiteral("alert"), QStringLiteral("check")}},
    };
    return list;
}

} // namespace taktora::icons
