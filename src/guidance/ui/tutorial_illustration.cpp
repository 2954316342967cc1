/*
 * Draws the picture under a tutorial slide with QPainter. setKind stores the kind and rebuilds the
 * texts in the domain's wording, plus one colour per text for the waste list. It makes those texts
 * the accessible name and hides the widget when the kind has none. heightForWidth gives each kind
 * its own height, so the layout is told to re-ask after setKind. paintEvent dispatches to one
 * painter per kind, and each painter indexes m_texts in the order setKind filled it.
 */
#include "guidance/ui/tutorial_illustration.h"

#include "analysis/waste_summary.h"
#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace taktora {

using guidance::Illustration;

namespace {

// The three sample cycle times (seconds) and the best of them.
constexpr double kSampleCycles[] = {65.2, 58.4, 62.1};
// Index into kSampleCycles of the shortest time, 58.4 s; that row is drawn highlighted.
constexpr int kBestCycle = 1;
// Height in pixels of one text slot; each drawn row leaves a few pixels of it as a gap.
constexpr int kRow = 30;

QString clock(double seconds) {
    // Rounds to hundredths and formats as mm:ss.cc. For 65.2 s: 6520 centiseconds, 6520/6000 = 1
    // minute, 6520/100 % 60 = 5 seconds and 20 hundredths, giving "01:05.20".
    const int centis = int(seconds * 100 + 0.5);
    return QStringLiteral("%1:%2.%3")
        .arg(centis / 6000, 2, 10, QLatin1Char('0'))
        .arg(centis / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(centis % 100, 2, 10, QLatin1Char('0'));
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Blends the RGB channels linearly, so t = 0.15 takes 85% of a and 15% of b; the result is
    // opaque.
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

// The tutorial's order of the waste types.
constexpr const char* kWasteOrder[] = {"waiting", "transport", "overproduction", "defects",
                                       "motion",  "inventory", "overprocessing"};

} // namespace

TutorialIllustration::TutorialIllustration(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tutorialIllustration"));
    // Fixed vertical policy with height-for-width, so the layout takes its height from
    // heightForWidth.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TutorialIllustration::setKind(Illustration kind, bool admin) {
    m_kind = kind;
    // Both lists are cleared first, so switching kind never keeps texts or colours of the previous
    // kind.
    m_texts.clear();
    m_wasteColors.clear();
    auto t = [admin](const QString& key, const QVariantMap& values = {}) {
        return guidance::onboardingText(QStringLiteral("illustrations.") + key, admin, values);
    };
    switch (kind) {
    case Illustration::KataCycle:
        m_texts << t(QStringLiteral("vision")) << t(QStringLiteral("currentState"))
                << t(QStringLiteral("targetState")) << t(QStringLiteral("experiment"))
                << t(QStringLiteral("repeats"));
        break;
    case Illustration::CoachingQuestions:
        for (int i = 0; i < 5; ++i)
            m_texts << t(QStringLiteral("questions.%1").arg(i));
        break;
    case Illustration::Stopwatch:
        for (int i = 0; i < 3; ++i) {
            // For i = 1 this yields the "bestCycle" text with nr 2, a space and "00:58.40";
            // paintStopwatch later splits at that last space.
            const QVariantMap nr{{QStringLiteral("nr"), i + 1}};
            const QString name =
                i == kBestCycle ? t(QStringLiteral("bestCycle"), nr) : t(QStringLiteral("cycle"), nr);
            m_texts << QString(name + QLatin1Char(' ') + clock(kSampleCycles[i]));
        }
        break;
    case Illustration::CurrentTarget:
        m_texts << t(QStringLiteral("current")) << t(QStringLiteral("target"));
        break;
    case Illustration::WasteList:
        for (const char* key : kWasteOrder) {
            const QString k = QLatin1String(key);
            m_texts << i18n::tr(analysis::wasteTypeNameKey(k), {}, QStringLiteral("recording"));
            // One colour per text at the same index; paintWaste relies on the two lists staying
            // parallel.
            m_wasteColors.push_back(analysis::wasteTypes()[analysis::wasteTypeIndex(k)].color);
        }
        break;
    case Illustration::Shield:
        m_texts << t(QStringLiteral("shield"));
        break;
    case Illustration::DomainPicker:
    case Illustration::None:
        break;
    }
    setAccessibleName(m_texts.join(QStringLiteral(", ")));
    // With no texts, as for the domain picker or none, the widget hides and takes no space.
    setVisible(!m_texts.isEmpty());
    // Makes the layout re-ask heightForWidth, because the height depends on the kind just set.
    updateGeometry();
    update();
}

QSize TutorialIllustration::sizeHint() const {
    // Preferred width of 400 px, with the height that the current kind needs at that width.
    return {400, heightForWidth(400)};
}

int TutorialIllustration::heightForWidth(int width) const {
    switch (m_kind) {
    case Illustration::KataCycle:
        // From 440 px on, the four boxes form one row: a 48 px box plus the caption line.
        // Narrower, they form a 2×2 square: 2 × 48 + 18 gap + caption = 150.
        return width >= 440 ? 96 : 150;
    case Illustration::CoachingQuestions:
        return 5 * kRow + 4;
    case Illustration::Stopwatch:
        return 3 * kRow + 4;
    case Illustration::CurrentTarget:
        return 2 * kRow + 12;
    case Illustration::WasteList:
        // Seven waste types in two columns need four rows: 4 × 30 = 120 px.
        return 4 * kRow;
    case Illustration::Shield:
        return 110;
    default:
        return 0;
    }
}

void TutorialIllustration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    switch (m_kind) {
    case Illustration::KataCycle:
        paintCycle(p);
        break;
    case Illustration::CoachingQuestions:
        paintQuestions(p);
        break;
    case Illustration::Stopwatch:
        paintStopwatch(p);
        break;
    case Illustration::CurrentTarget:
        paintBars(p);
        break;
    case Illustration::WasteList:
        paintWaste(p);
        break;
    case Illustration::Shield:
        paintShield(p);
        break;
    default:
        break;
    }
}

void TutorialIllustration::paintCycle(QPainter& p) {
    const ThemeColors& c = theme::colors();
    // Uses the same 440 px threshold as heightForWidth, so the drawing fits the height the layout
    // gave.
    const bool row = width() >= 440;
    const int gap = 18;
    const int cols = row ? 4 : 2;
    // Width 500 gives (500 − 3 × 18) / 4 = 111 px per box; width 400 gives (400 − 18) / 2 = 191
    // px.
    const int boxW = (width() - (cols - 1) * gap) / cols;
    const int boxH = 48;
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < 4; ++i) {
        // In the square the boxes run clockwise: 0 top left, 1 top right, 2 bottom right, 3 bottom
        // left. The arrows therefore go around the square.
        const int col = row ? i : (i == 0 || i == 3 ? 0 : 1);
        const int line = row ? 0 : (i < 2 ? 0 : 1);
        const QRect box(col * (boxW + gap), line * (boxH + gap), boxW, boxH);
        p.setPen(QPen(c.accent, 1.5));
        // The first box is filled with the soft accent, the other three with the alternate
        // surface.
        p.setBrush(i == 0 ? c.accentSoft : c.surfaceAlt);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(i == 0 ? c.accentSoftText : c.text);
        p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, m_texts[i]);
        // The last box draws no outgoing arrow.
        if (i == 3)
            break;
        // Arrow to the next box.
        p.setPen(QPen(c.textMuted, 1.5));
        // In one row every arrow points right. In the square, box 0 points right, box 1 points
        // down to box 2, and box 2 points left to box 3.
        if (row || i != 1) {
            const bool back = !row && i == 2;
            const int y = box.center().y();
            const int x0 = back ? box.left() - 3 : box.right() + 3;
            const int x1 = back ? box.left() - gap + 3 : box.right() + gap - 3;
            p.drawLine(x0, y, x1, y);
            // The two head strokes run back from the tip: leftwards for a rightward arrow,
            // rightwards for the leftward one.
            const int dir = back ? 1 : -1;
            p.drawLine(x1, y, x1 + dir * 5, y - 4);
            p.drawLine(x1, y, x1 + dir * 5, y + 4);
        } else {
            const int x = box.center().x();
            p.drawLine(x, box.bottom() + 3, x, box.bottom() + gap - 3);
            p.drawLine(x, box.bottom() + gap - 3, x - 4, box.bottom() + gap - 8);
            p.drawLine(x, box.bottom() + gap - 3, x + 4, box.bottom() + gap - 8);
        }
    }
    f.setBold(false);
    p.setFont(f);
    p.setPen(c.accent);
    // The fifth text is the caption along the bottom 26 px of the widget.
    p.drawText(QRect(0, height() - 26, width(), 24), Qt::AlignCenter, m_texts[4]);
}

void TutorialIllustration::paintQuestions(QPainter& p) {
    const ThemeColors& c = theme::colors();
    for (int i = 0; i < int(m_texts.size()); ++i) {
        // Each row is 26 px tall inside its 30 px slot; the badge is a 20 px circle numbered from
        // 1.
        const QRect line(0, i * kRow, width(), kRow - 4);
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceAlt);
        p.drawRoundedRect(line, 6, 6);
        const QRect badge(line.left() + 6, line.top() + 3, line.height() - 6, line.height() - 6);
        p.setBrush(c.accent);
        p.drawEllipse(badge);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.accentText);
        p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        f.setBold(false);
        p.setFont(f);
        p.setPen(c.text);
        p.drawText(line.adjusted(badge.width() + 16, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[i]);
    }
}

void TutorialIllustration::paintStopwatch(QPainter& p) {
    const ThemeColors& c = theme::colors();
    for (int i = 0; i < 3; ++i) {
        const QRect line(0, i * kRow, width(), kRow - 4);
        const bool best = i == kBestCycle;
        p.setPen(best ? QPen(c.success, 1.5) : Qt::NoPen);
        // The best cycle gets a success-coloured outline and a fill of 15% success over the
        // surface colour.
        p.setBrush(best ? mix(c.surface, c.success, 0.15) : c.surfaceAlt);
        p.drawRoundedRect(line, 6, 6);
        QFont f = font();
        f.setBold(best);
        p.setFont(f);
        // The clock part has no space, so the last space separates the name, which may contain
        // spaces, from the time. The name is drawn left-aligned and the time right-aligned.
        const qsizetype split = m_texts[i].lastIndexOf(QLatin1Char(' '));
        p.setPen(best ? c.success : c.text);
        p.drawText(line.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[i].left(split));
        p.drawText(line.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight,
                   m_texts[i].mid(split + 1));
    }
}

void TutorialIllustration::paintBars(QPainter& p) {
    const ThemeColors& c = theme::colors();
    const QFontMetrics fm(font());
    // Both labels share one column as wide as the wider label plus 12 px; the bars fill the rest
    // of the width.
    const int labelW = std::max(fm.horizontalAdvance(m_texts[0]), fm.horizontalAdvance(m_texts[1])) + 12;
    const int barMax = width() - labelW;
    // The target bar is 62% of the current one. With width 400 and a 100 px label column, the bars
    // are 300 and 186 px.
    const qreal shares[] = {1.0, 0.62};
    const QColor colours[] = {c.warning, c.success};
    for (int i = 0; i < 2; ++i) {
        const int y = 4 + i * (kRow + 4);
        p.setPen(c.text);
        p.drawText(QRect(0, y, labelW, kRow), Qt::AlignVCenter | Qt::AlignLeft, m_texts[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(labelW, y + 4, barMax * shares[i], kRow - 8), 5, 5);
    }
}

void TutorialIllustration::paintWaste(QPainter& p) {
    const ThemeColors& c = theme::colors();
    // Two columns of half the width: i % 2 picks the column and i / 2 the row, so the seventh type
    // sits alone in row 3.
    const int colW = width() / 2;
    for (int i = 0; i < int(m_texts.size()); ++i) {
        const QRect cell((i % 2) * colW, (i / 2) * kRow, colW - 8, kRow - 6);
        QColor fill = m_wasteColors[i];
        // The fill is the type's colour at alpha 40, under a full-colour border and dot.
        fill.setAlpha(40);
        p.setPen(QPen(m_wasteColors[i], 1.2));
        p.setBrush(fill);
        p.drawRoundedRect(cell, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(m_wasteColors[i]);
        p.drawEllipse(QRectF(cell.left() + 9, cell.center().y() - 5, 10, 10));
        p.setPen(c.text);
        p.drawText(cell.adjusted(26, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[i]);
    }
}

void TutorialIllustration::paintShield(QPainter& p) {
    const ThemeColors& c = theme::colors();
    const int size = 64;
    const QPixmap pm = icons::pixmap(QStringLiteral("shield-check"), c.success, size, devicePixelRatioF());
    // The 64 px icon is centred at y 4, and the caption wraps in the space below it, within the
    // 110 px given by heightForWidth.
    p.drawPixmap((width() - size) / 2, 4, pm);
    p.setPen(c.textMuted);
    p.drawText(QRect(0, size + 12, width(), height() - size - 12),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_texts[0]);
}

} // namespace taktora
