// The step row's marks on the time of the selected cycle, and the entry that
// excludes that time or counts it again.
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/exclude_action.h"
#include "recording/ui/step_row.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>

namespace taktora {

namespace {

// Drawn once per theme and pixel ratio for all rows.
const QPixmap& outlierPixmap(qreal ratio) {
    static QPixmap mark;
    static QRgb colour = 0;
    static qreal drawnAt = 0;
    const QColor warning = theme::colors().warning;
    if (mark.isNull() || colour != warning.rgba() || drawnAt != ratio) {
        mark = icons::pixmap(QStringLiteral("alert"), warning, 16, ratio);
        colour = warning.rgba();
        drawnAt = ratio;
    }
    return mark;
}

} // namespace

void StepRow::setUpTimeMarks() {
    m_timeMark = new QLabel(this);
    m_timeMark->setObjectName(QStringLiteral("outlierMark"));
    m_timeMark->setFixedSize(18, 32);
    m_timeMark->setAlignment(Qt::AlignCenter);
    m_timeMark->hide();
    if (auto* row = qobject_cast<QBoxLayout*>(layout()))
        row->insertWidget(row->indexOf(m_time), m_timeMark);

    m_exclude = makeExcludeAction(this);
    m_exclude->setEnabled(false);
    connect(m_exclude, &QAction::triggered, this, [this] {
        if (m_exclude->isEnabled())
            Q_EMIT exclusionRequested(m_id, !m_timeExcluded);
    });
    // The name field keeps its own edit menu; the time, the buttons and the row open this one.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popUpTimeMenu(this, m_exclude, mapToGlobal(pos)); });
}

void StepRow::setTimeMarks(bool excluded, bool candidate, bool canExclude) {
    if (excluded == m_timeExcluded && candidate == m_timeCandidate && canExclude == m_canExclude)
        return;
    m_timeExcluded = excluded;
    m_timeCandidate = candidate;
    m_canExclude = canExclude;
    showTimeMarks();
}

void StepRow::showTimeMarks() {
    const Texts tr(m_services, QStringLiteral("recording"));
    // A running single-step measurement is no stored time.
    const bool stored = m_measuring != Measuring::This;
    const bool struck = stored && m_timeExcluded;
    const bool candidate = stored && m_timeCandidate && !m_timeExcluded;

    const auto& c = theme::colors();
    const QColor colour = !stored ? c.accent : struck ? c.textMuted : c.text;
    if (m_time->palette().color(QPalette::WindowText) != colour) {
        QPalette pal = m_time->palette();
        pal.setColor(QPalette::WindowText, colour);
        m_time->setPalette(pal);
    }
    if (m_time->font().strikeOut() != struck) {
        QFont f = m_time->font();
        f.setStrikeOut(struck);
        m_time->setFont(f);
    }
    if (candidate)
        m_timeMark->setPixmap(outlierPixmap(devicePixelRatioF()));
    m_timeMark->setVisible(candidate);

    // The name says whose time it is; the shown time and its mark reach assistive technology here.
    const QVariantMap time{{QStringLiteral("time"), m_time->text()}};
    const QString candidateTip = tr("excludedTime.candidateTip");
    m_time->setAccessibleDescription(struck      ? tr("excludedTime.excludedAria", time)
                                     : candidate ? tr("excludedTime.candidateAria", time)
                                                 : m_time->text());
    m_time->setToolTip(struck ? tr("excludedTime.excludedTip") : candidate ? candidateTip : QString());
    m_timeMark->setToolTip(candidateTip);
    m_timeMark->setAccessibleName(candidateTip);
    m_exclude->setText(tr(m_timeExcluded ? "excludedTime.include" : "excludedTime.exclude"));
    m_exclude->setEnabled(m_canExclude && stored);
}

} // namespace taktora
