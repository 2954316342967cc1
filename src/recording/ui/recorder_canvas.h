#pragma once
#include "recording/recorder.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QPainter;

namespace taktora {

// What the recorder panel draws itself: background, progress bar, the
// running step's time, dots, chips and the done summary. Buttons are widgets.
struct RecorderCanvas {
    const Recorder& recorder;
    QStringList stepNames;
    bool compact = false;
    double flash = 0; // 1 right after a tap, fading to 0
    double pulse = 0; // 0..1, the running dot's breathing
    std::function<QString(const QString& key, const QVariantMap& values)> tr;

    // Text colour that reads well on the current background.
    QColor foreground() const;
    // The two colours of the background gradient for the current state.
    std::pair<QColor, QColor> background() const;

    void paint(QPainter& p, const QRectF& whole, const QRectF& content) const;

private:
    void paintRun(QPainter& p, const QRectF& content) const;
    void paintDone(QPainter& p, const QRectF& content) const;
    void paintDots(QPainter& p, const QRectF& area) const;
    void paintChips(QPainter& p, const QRectF& area) const;
};

} // namespace taktora
