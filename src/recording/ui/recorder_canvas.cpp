#include "recording/ui/recorder_canvas.h"

#include "app/theme.h"
#include "recording/cycle_colors.h"
#include "recording/duration_format.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace taktora {

namespace {

constexpr qreal kRadius = 18;
constexpr qreal kProgressHeight = 6;

double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

QFont pixelFont(int pixels, int weight = QFont::Normal) {
    QFont f;
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    return f;
}

} // namespace

std::pair<QColor, QColor> RecorderCanvas::background() const {
    switch (recorder.state()) {
    case RecorderState::Idle: {
        const auto& c = theme::colors();
        return {c.surface, c.surface};
    }
    case RecorderState::Done:
        return {QColor(0x10, 0xb9, 0x81), QColor(0x16, 0xa3, 0x4a)};
    case RecorderState::Recording:
    case RecorderState::Paused: {
        const CycleGradient g = cycleGradient(recorder.currentCycle());
        if (recorder.isPaused()) {
            // Washed out while paused: the times stand still.
            const QColor grey(0x64, 0x74, 0x8b);
            return {mix(g.from, grey, 0.55), mix(g.to, grey, 0.55)};
        }
        return {g.from, g.to};
    }
    }
    return {};
}

QColor RecorderCanvas::foreground() const {
    if (recorder.state() == RecorderState::Idle)
        return theme::colors().text;
    // Whichever of white and ink keeps the better contrast over the whole gradient.
    const auto [from, to] = background();
    const QColor white(Qt::white);
    const QColor ink(0x0f, 0x17, 0x2a);
    const double onWhite = std::min(contrast(white, from), contrast(white, to));
    const double onInk = std::min(contrast(ink, from), contrast(ink, to));
    return onWhite >= onInk * 0.8 ? white : ink;
}

void RecorderCanvas::paint(QPainter& p, const QRectF& whole, const QRectF& content) const {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(whole.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const auto [from, to] = background();
    const RecorderState state = recorder.state();
    if (state == RecorderState::Idle) {
        p.fillPath(shape, from);
        p.setPen(QPen(theme::colors().border, 1));
        p.drawPath(shape);
        return;
    }
    paintBackground(p, whole, shape);
    if (flash > 0)
        p.fillPath(shape, withAlpha(Qt::white, 0.35 * flash));

    // Progress across the top: completed cycles of the planned ones.
    const QColor fg = foreground();
    p.save();
    p.setClipPath(shape);
    const QRectF track(whole.left(), whole.top(), whole.width(), kProgressHeight);
    p.fillRect(track, withAlpha(fg, 0.22));
    p.fillRect(QRectF(track.left(), track.top(), track.width() * recorder.progress(), track.height()),
               withAlpha(fg, 0.9));
    p.restore();

    if (state == RecorderState::Done)
        paintDone(p, content);
    else
        paintRun(p, content);
}

void RecorderCanvas::paintBackground(QPainter& p, const QRectF& whole, const QPainterPath& shape) const {
    const auto [from, to] = background();
    auto draw = [&](QPainter& target) {
        QLinearGradient gradient(whole.topLeft(), whole.bottomRight());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        target.setRenderHint(QPainter::Antialiasing);
        target.fillPath(shape, gradient);
    };
    if (!cache) {
        draw(p);
        return;
    }
    // The gradient only changes with the cycle, the state and the size.
    const qreal ratio = p.device()->devicePixelRatioF();
    if (cache->background.isNull() || cache->from != from || cache->to != to || cache->size != whole.size() ||
        cache->ratio != ratio) {
        QPixmap pm((whole.size() * ratio).toSize());
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        painter.translate(-whole.topLeft());
        draw(painter);
        painter.end();
        cache->background = pm;
        cache->from = from;
        cache->to = to;
        cache->size = whole.size();
        cache->ratio = ratio;
    }
    p.drawPixmap(whole.topLeft(), cache->background);
}

void RecorderCanvas::measureChips(const QFont& font, qreal padX, RecorderCanvasCache& c) const {
    const auto& durations = recorder.currentDurationsMs();
    // Durations only grow within a cycle: shape the new chips only.
    bool prefix = c.compact == compact && c.chipDurations.size() <= durations.size();
    for (std::size_t i = 0; prefix && i < c.chipDurations.size(); ++i)
        prefix = c.chipDurations[i] == durations[i];
    if (!prefix) {
        c.chipDurations.clear();
        c.chipTexts.clear();
        c.chipWidths.clear();
        c.compact = compact;
    }
    const QFontMetricsF fm(font);
    for (std::size_t i = c.chipDurations.size(); i < durations.size(); ++i) {
        c.chipDurations.push_back(durations[i]);
        c.chipTexts.push_back(QString::number(i + 1) + QStringLiteral(": ") + formatSeconds(durations[i]));
        c.chipWidths.push_back(fm.horizontalAdvance(c.chipTexts.back()) + 2 * padX);
    }
}

void RecorderCanvas::paintRun(QPainter& p, const QRectF& content) const {
    const QColor fg = foreground();
    const qreal scale = compact ? 0.68 : 1.0;
    const QFont headFont = pixelFont(int(17 * scale), QFont::DemiBold);
    const QFont nameFont = pixelFont(int(16 * scale));
    const QFont timeFont = pixelFont(int(84 * scale), QFont::Bold);
    const QFont unitFont = pixelFont(int(30 * scale), QFont::DemiBold);
    const QFont totalFont = pixelFont(int(22 * scale), QFont::DemiBold);
    const QFont hintFont = pixelFont(int(15 * scale));

    const qreal headH = QFontMetricsF(headFont).height();
    const qreal nameH = QFontMetricsF(nameFont).height();
    const qreal timeH = QFontMetricsF(timeFont).ascent() + 4;
    const qreal totalH = QFontMetricsF(totalFont).height();
    const qreal dotsH = 22 * scale;
    const qreal hintH = QFontMetricsF(hintFont).height();
    const qreal chipsH = compact ? 26 : 60;
    const qreal gap = 6 * scale;
    const qreal blockH = headH + nameH + timeH + totalH + dotsH + hintH + chipsH + 6 * gap;

    QRectF area = content;
    qreal y = area.top() + std::max<qreal>(0, (area.height() - blockH) / 2);

    p.setPen(fg);
    p.setFont(headFont);
    const QRectF head(area.left(), y, area.width(), headH);
    if (needs(head)) {
        const QString cycleText =
            tr(QStringLiteral("recorder.cycleOf"), {{QStringLiteral("current"), recorder.currentCycle() + 1},
                                                    {QStringLiteral("total"), recorder.cycleCount()}});
        const QString stepText =
            tr(QStringLiteral("recorder.stepOf"), {{QStringLiteral("current"), recorder.currentStep() + 1},
                                                   {QStringLiteral("total"), recorder.stepsPerCycle()}});
        p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, cycleText);
        p.drawText(head, Qt::AlignRight | Qt::AlignVCenter, stepText);
    }
    y += headH + gap;

    const int step = recorder.currentStep();
    if (step >= 0 && step < stepNames.size() && needs(QRectF(area.left(), y, area.width(), nameH))) {
        p.setFont(nameFont);
        p.setPen(withAlpha(fg, 0.9));
        const QString name =
            QFontMetricsF(nameFont).elidedText(stepNames[step], Qt::ElideRight, area.width());
        p.drawText(QRectF(area.left(), y, area.width(), nameH), Qt::AlignHCenter | Qt::AlignVCenter, name);
    }
    y += nameH + gap;

    const qreal liveTop = y;
    // The running step large, its unit small beside it.
    const QString value = formatSecondsValue(recorder.stepElapsedMs());
    const QString unit = QStringLiteral("s");
    const qreal valueW = QFontMetricsF(timeFont).horizontalAdvance(value);
    const qreal unitW = QFontMetricsF(unitFont).horizontalAdvance(unit) + 4;
    const qreal x0 = area.center().x() - (valueW + unitW) / 2;
    const qreal baseline = y + QFontMetricsF(timeFont).ascent();
    p.setPen(fg);
    p.setFont(timeFont);
    p.drawText(QPointF(x0, baseline), value);
    p.setFont(unitFont);
    p.drawText(QPointF(x0 + valueW + 4, baseline), unit);
    y += timeH + gap;

    p.setFont(totalFont);
    p.setPen(withAlpha(fg, 0.85));
    p.drawText(QRectF(area.left(), y, area.width(), totalH), Qt::AlignCenter,
               formatClock(recorder.elapsedMs()));
    y += totalH + gap;

    paintDots(p, QRectF(area.left(), y, area.width(), dotsH));
    y += dotsH + gap;
    if (cache)
        cache->liveArea = QRectF(area.left(), liveTop, area.width(), y - liveTop);

    if (needs(QRectF(area.left(), y, area.width(), hintH))) {
        p.setFont(hintFont);
        p.setPen(withAlpha(fg, recorder.isPaused() ? 1.0 : 0.8));
        const QString hint = tr(recorder.isPaused() ? QStringLiteral("recorder.pausedHint")
                                : armed             ? QStringLiteral("recorder.armedHint")
                                                    : QStringLiteral("recorder.tapHint"),
                                {});
        p.drawText(QRectF(area.left(), y, area.width(), hintH), Qt::AlignCenter,
                   QFontMetricsF(hintFont).elidedText(hint, Qt::ElideRight, area.width()));
    }
    y += hintH + gap;

    if (needs(QRectF(area.left(), y, area.width(), chipsH)))
        paintChips(p, QRectF(area.left(), y, area.width(), chipsH));
}

void RecorderCanvas::paintDots(QPainter& p, const QRectF& area) const {
    const int n = recorder.stepsPerCycle();
    if (n <= 0)
        return;
    const QColor fg = foreground();
    const qreal maxSpacing = compact ? 16 : 24;
    const qreal spacing = std::min(maxSpacing, area.width() / n);
    const qreal r = std::max<qreal>(1.2, std::min<qreal>(compact ? 4 : 5.5, spacing * 0.3));
    const qreal x0 = area.center().x() - spacing * (n - 1) / 2;
    const qreal cy = area.center().y();
    const int running = recorder.currentStep();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const QPointF c(x0 + i * spacing, cy);
        if (i < running) {
            p.setBrush(fg);
            p.drawEllipse(c, r, r);
        } else if (i == running) {
            const qreal grow = recorder.isPaused() ? 1.5 : 1.5 + 0.35 * pulse;
            p.setBrush(withAlpha(fg, 0.3));
            p.drawEllipse(c, r * grow * 1.5, r * grow * 1.5);
            p.setBrush(fg);
            p.drawEllipse(c, r * grow, r * grow);
        } else {
            p.setBrush(withAlpha(fg, 0.3));
            p.drawEllipse(c, r, r);
        }
    }
}

void RecorderCanvas::paintChips(QPainter& p, const QRectF& area) const {
    const auto& durations = recorder.currentDurationsMs();
    if (durations.empty())
        return;
    const QColor fg = foreground();
    const QFont font = pixelFont(compact ? 11 : 14, QFont::DemiBold);
    const QFontMetricsF fm(font);
    const qreal padX = compact ? 7 : 10;
    const qreal h = fm.height() + (compact ? 4 : 8);
    const qreal gapX = 6;
    const qreal gapY = 6;
    const int maxRows = std::max(1, int((area.height() + gapY) / (h + gapY)));

    RecorderCanvasCache local;
    RecorderCanvasCache& c = cache ? *cache : local;
    measureChips(font, padX, c);
    const std::vector<QString>& texts = c.chipTexts;
    const std::vector<qreal>& widths = c.chipWidths;
    const QString more = QStringLiteral("…");
    const qreal moreW = fm.horizontalAdvance(more) + 2 * padX;

    // The latest chips matter most: fill rows from the end and drop the oldest.
    std::vector<std::vector<int>> rows(1);
    qreal rowW = 0;
    bool cut = false;
    for (int i = int(durations.size()) - 1; i >= 0; --i) {
        const qreal need = (rows.back().empty() ? 0 : gapX) + widths[std::size_t(i)];
        if (rowW + need > area.width() && !rows.back().empty()) {
            if (int(rows.size()) == maxRows) {
                cut = true;
                break;
            }
            rows.emplace_back();
            rowW = 0;
        }
        rows.back().insert(rows.back().begin(), i);
        rowW += rows.back().size() == 1 ? widths[std::size_t(i)] : need;
    }
    std::reverse(rows.begin(), rows.end());
    if (cut) {
        auto& top = rows.front();
        auto widthOf = [&](const std::vector<int>& row) {
            qreal w = moreW;
            for (int i : row)
                w += gapX + widths[std::size_t(i)];
            return w;
        };
        while (!top.empty() && widthOf(top) > area.width())
            top.erase(top.begin());
    }

    p.setFont(font);
    qreal y = area.top();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::pair<QString, qreal>> chips;
        if (cut && r == 0)
            chips.emplace_back(more, moreW);
        for (int i : rows[r])
            chips.emplace_back(texts[std::size_t(i)], widths[std::size_t(i)]);
        qreal total = 0;
        for (const auto& c : chips)
            total += c.second;
        total += gapX * qreal(std::max<std::size_t>(1, chips.size()) - 1);
        qreal x = area.center().x() - total / 2;
        for (const auto& [text, w] : chips) {
            const QRectF chip(x, y, w, h);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(fg, 0.18));
            p.drawRoundedRect(chip, h / 2, h / 2);
            p.setPen(fg);
            p.drawText(chip, Qt::AlignCenter, text);
            x += w + gapX;
        }
        y += h + gapY;
    }
}

void RecorderCanvas::paintDone(QPainter& p, const QRectF& content) const {
    const QColor fg = foreground();
    const qreal scale = compact ? 0.7 : 1.0;
    const QFont doneFont = pixelFont(int(48 * scale), QFont::Bold);
    const QFont totalFont = pixelFont(int(24 * scale), QFont::DemiBold);
    const QFont bestFont = pixelFont(int(19 * scale));
    const qreal doneH = QFontMetricsF(doneFont).height();
    const qreal totalH = QFontMetricsF(totalFont).height();
    const qreal bestH = QFontMetricsF(bestFont).height();
    const auto best = recorder.bestCycleMs();
    const qreal gap = 10 * scale;
    const qreal blockH = doneH + gap + totalH + (best ? gap + bestH : 0);
    qreal y = content.top() + std::max<qreal>(0, (content.height() - blockH) / 2);

    p.setPen(fg);
    p.setFont(doneFont);
    p.drawText(QRectF(content.left(), y, content.width(), doneH), Qt::AlignCenter,
               tr(QStringLiteral("recorder.done"), {}));
    y += doneH + gap;
    p.setFont(totalFont);
    p.drawText(QRectF(content.left(), y, content.width(), totalH), Qt::AlignCenter,
               tr(QStringLiteral("recorder.totalTime"),
                  {{QStringLiteral("time"), formatClock(recorder.elapsedMs())}}));
    y += totalH + gap;
    if (best) {
        p.setFont(bestFont);
        p.setPen(withAlpha(fg, 0.9));
        p.drawText(
            QRectF(content.left(), y, content.width(), bestH), Qt::AlignCenter,
            tr(QStringLiteral("recorder.bestCycleTime"), {{QStringLiteral("time"), formatSeconds(*best)}}));
    }
}

} // namespace taktora
