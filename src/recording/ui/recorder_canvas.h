#pragma once
#include "recording/recorder.h"

#include <functional>
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class QPainter;
class QPainterPath;

namespace taktora {

// What stays the same from frame to frame: the background and the chips'
// texts, so a frame only draws and shapes what changed.
struct RecorderCanvasCache {
    QPixmap background;
    QColor from;
    QColor to;
    QSizeF size;
    qreal ratio = 0;
    bool compact = false;
    std::vector<double> chipDurations;
    std::vector<QString> chipTexts;
    std::vector<qreal> chipWidths;
    // Where the running values are drawn: all a frame between taps needs to repaint.
    QRectF liveArea;
};

// What the recorder panel draws itself: background, progress bar, the
// running step's time, dots, chips and the done summary. Buttons are widgets.
struct RecorderCanvas {
    const Recorder& recorder;
    QStringList stepNames;
    bool compact = false;
    double flash = 0; // 1 right after a tap, fading to 0
    double pulse = 0; // 0..1, the running dot's breathing
    std::function<QString(const QString& key, const QVariantMap& values)> tr;
    RecorderCanvasCache* cache = nullptr; // optional
    // The part being repainted; parts outside it are not drawn at all (empty: everything).
    QRectF exposed;
    // The host catches the pedal keys for the whole window: the hint names them.
    bool armed = false;

    // Text colour that reads well on the current background.
    QColor foreground() const;
    // The two colours of the background gradient for the current state.
    std::pair<QColor, QColor> background() const;

    void paint(QPainter& p, const QRectF& whole, const QRectF& content) const;

private:
    bool needs(const QRectF& part) const { return exposed.isEmpty() || exposed.intersects(part); }
    void paintRun(QPainter& p, const QRectF& content) const;
    void paintDone(QPainter& p, const QRectF& content) const;
    void paintDots(QPainter& p, const QRectF& area) const;
    void paintChips(QPainter& p, const QRectF& area) const;
    void paintBackground(QPainter& p, const QRectF& whole, const QPainterPath& shape) const;
    void measureChips(const QFont& font, qreal padX, RecorderCanvasCache& cache) const;
};

} // namespace taktora
