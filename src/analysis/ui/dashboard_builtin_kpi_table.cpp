// The KPI table widget of the dashboard card: the disruption box and the
// chosen KPI rows, with the chips that choose them in edit mode.
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_layout.h"
#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/dashboard_builtin_widgets.h"
#include "analysis/ui/plain_label.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

// Maps a Tone to the "tone" property value. Any tone not listed gives "neutral".
QString toneName(Tone tone) {
    switch (tone) {
    case Tone::Good:
        return QStringLiteral("good");
    case Tone::Warning:
        return QStringLiteral("warning");
    case Tone::Bad:
        return QStringLiteral("bad");
    default:
        return QStringLiteral("neutral");
    }
}

// The share as a bar on a faint track, in the colour of its band.
class DisruptionBar : public QWidget {
public:
    // pct is a share in percent, and the filled width below is pct/100 of the bar's width.
    DisruptionBar(double pct, Tone tone, QWidget* parent) : QWidget(parent), m_pct(pct), m_tone(tone) {
        setObjectName(QStringLiteral("dashboardDisruptionBar"));
        // At a fixed height of 6 px, the corner radius of 3 gives the bar fully rounded ends.
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor track = theme::colors().textMuted;
        // The track is the muted text colour at 20% opacity.
        track.setAlphaF(0.2f);
        const QRectF all(rect());
        p.setBrush(track);
        p.drawRoundedRect(all, 3, 3);
        // A zero or negative share draws only the track.
        if (m_pct > 0) {
            p.setBrush(toneColor(m_tone));
            // For example, a bar 200 px wide with pct 25 fills 50 px from the left.
            p.drawRoundedRect(QRectF(0, 0, all.width() * m_pct / 100, all.height()), 3, 3);
        }
    }

private:
    double m_pct;
    Tone m_tone;
};

QWidget* disruptionBox(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    // The name is qualified because this local function has the same name as the one it calls.
    const DisruptionBox d = analysis::disruptionBox(context.figures);
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("dashboardDisruption"));
    // The band is exposed as a "tone" property on both the frame and the value label.
    box->setProperty("tone", toneName(d.tone));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(6);
    auto* line = new QHBoxLayout;
    QLabel* label = plainLabel(box, "strong", true);
    label->setObjectName(QStringLiteral("dashboardDisruptionLabel"));
    QString text = tr("kpiTable.stoerungsanteil");
    // When the figures name a source, its translated text follows the label in parentheses.
    if (!d.sourceKey.isEmpty())
        text += QStringLiteral(" (") + tr(d.sourceKey) + QLatin1Char(')');
    label->setText(text);
    QLabel* value = plainLabel(box, "strong");
    value->setObjectName(QStringLiteral("dashboardDisruptionValue"));
    value->setProperty("tone", toneName(d.tone));
    value->setText(d.text);
    // The accessible name joins the label and the value, so the value is not read without its
    // meaning.
    value->setAccessibleName(text + QStringLiteral(": ") + d.text);
    line->addWidget(label, 1);
    line->addWidget(value);
    layout->addLayout(line);
    // The bar is drawn from barPct, not from the displayed text.
    layout->addWidget(new DisruptionBar(d.barPct, d.tone, box));
    return box;
}

QWidget* kpiChips(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("dashboardKpiChips"));
    auto* flow = new FlowLayout(row, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // A chip starts checked when its key is among the KPIs the layout currently shows.
    const QStringList shown = context.layout.shownKpis();
    for (const QString& key : dashboardKpiKeys()) {
        // Each chip's text is looked up under "common:kpi." followed by the KPI key.
        auto* chip = new QPushButton(tr(QStringLiteral("common:kpi.") + key), row);
        chip->setObjectName(QStringLiteral("dashboardKpiChip"));
        chip->setProperty("kpi", key);
        chip->setCheckable(true);
        chip->setChecked(shown.contains(key));
        cardButton(chip);
        // The toggle callback is copied into the lambda, so it does not depend on the context
        // living on. The connection goes away with the chip.
        QObject::connect(chip, &QPushButton::clicked, chip,
                         [toggle = context.toggleKpi, key] { toggle(key); });
        flow->addWidget(chip);
    }
    return row;
}

} // namespace

// Stacks the disruption box, a heading with the row count, the chips when editing with them open,
// and a label, value and unit grid.
QWidget* dashboardKpiTableWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardKpiTable"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(disruptionBox(context, body));

    // The rows come from the figures, limited to the KPIs the layout shows, and their count goes
    // into the heading. For example, 5 rows give " (5)".
    const std::vector<KpiRow> rows = kpiTableRows(context.figures, context.layout.shownKpis());
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    QLabel* heading = plainLabel(body, "sectionTitle");
    heading->setObjectName(QStringLiteral("dashboardKpiHeading"));
    heading->setText(tr("kpiTable.kpisHeading") + QStringLiteral(" (%1)").arg(rows.size()));
    head->addWidget(heading, 1);
    // The configure toggle appears only while editing. Its checked state mirrors kpiChipsOpen, and
    // a click passes the new checked state to setKpiChipsOpen.
    if (context.editing) {
        auto* configure = new QToolButton(body);
        configure->setObjectName(QStringLiteral("dashboardConfigureKpis"));
        cardButton(configure);
        configure->setCheckable(true);
        configure->setChecked(context.kpiChipsOpen);
        configure->setIcon(glyphs::icon(glyphs::Glyph::List, theme::colors().text));
        configure->setAccessibleName(tr("dashboard.configureColumns"));
        configure->setToolTip(configure->accessibleName());
        QObject::connect(configure, &QToolButton::clicked, configure,
                         [set = context.setKpiChipsOpen](bool open) { set(open); });
        head->addWidget(configure);
    }
    layout->addLayout(head);
    // The chips appear only while editing and only when the configure toggle has opened them.
    if (context.editing && context.kpiChipsOpen)
        layout->addWidget(kpiChips(context, body));

    // A narrow list keeps each value near its label on a wide window.
    auto* list = new QWidget(body);
    list->setObjectName(QStringLiteral("dashboardKpiList"));
    list->setMaximumWidth(560);
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Only the label column stretches, so each value sits right-aligned next to its unit.
    grid->setColumnStretch(0, 1);
    int r = 0;
    for (const KpiRow& row : rows) {
        QLabel* label = plainLabel(list, "muted");
        label->setText(tr(row.labelKey));
        QLabel* value = plainLabel(list, "strong");
        value->setObjectName(QStringLiteral("dashboardKpiValue"));
        value->setProperty("kpi", row.key);
        value->setText(row.text);
        // The spoken text starts as "label: value" and gains the unit when one is shown.
        QString spoken = label->text() + QStringLiteral(": ") + row.text;
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1, Qt::AlignRight);
        // The unit column is filled only for rows with unitShown and is bottom-aligned.
        if (row.unitShown) {
            QLabel* unit = plainLabel(list, "hint");
            unit->setText(tr(row.unitKey));
            spoken += QLatin1Char(' ') + unit->text();
            grid->addWidget(unit, r, 2, Qt::AlignLeft | Qt::AlignBottom);
        }
        // The accessible name is set on the value label, after the unit has been added.
        value->setAccessibleName(spoken);
        ++r;
    }
    layout->addWidget(list);
    return body;
}

} // namespace taktora::analysis
