// The built-in widgets of the dashboard card that are made of labels and
// boxes: the recording info, the metric tiles and the coaching box.
#include "analysis/ui/dashboard_builtin_widgets.h"

#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_kpis.h"
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_widgets.h"
#include "analysis/ui/plain_label.h"
#include "app/services.h"
#include "app/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

// Sets the object name and returns the same label, so creating and naming a label fit into one
// expression.
QLabel* named(QLabel* label, const char* objectName) {
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

// Four tiles in one row, or two rows of two where the row gets narrow.
class TileGrid : public QWidget {
public:
    // The grid keeps its own list of tiles so it can re-place them when the width changes.
    explicit TileGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(8);
    }
    // Tile i goes to row i/4 and column i%4, so the fifth tile (i = 4) lands at row 1, column 0.
    // m_columns is set to 4 to match this placement, which makes a later place(4) do nothing.
    void addTile(QWidget* tile) {
        m_tiles.push_back(tile);
        const int i = int(m_tiles.size()) - 1;
        m_grid->addWidget(tile, i / 4, i % 4);
        m_grid->setColumnStretch(i % 4, 1);
        m_columns = 4;
    }

protected:
    // Four columns are used when the width fits four of the widest minimum hints plus three gaps.
    // For example, with a widest hint of 120 and spacing of 8, that takes 504 px. Anything
    // narrower gives two columns.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        int widest = 0;
        for (QWidget* tile : m_tiles)
            widest = std::max(widest, tile->minimumSizeHint().width());
        place(event->size().width() >= 4 * widest + 3 * m_grid->horizontalSpacing() ? 4 : 2);
    }

private:
    void place(int columns) {
        // Nothing moves when the column count stays the same, so ordinary resizes do not relayout
        // the tiles.
        if (columns == m_columns)
            return;
        m_columns = columns;
        // All tiles leave the grid before any is re-added, so no two tiles share a cell during the
        // move.
        for (QWidget* tile : m_tiles)
            m_grid->removeWidget(tile);
        // Only the used columns stretch. The others get stretch 0, so they take no width.
        for (int c = 0; c < 4; ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
        for (int i = 0; i < int(m_tiles.size()); ++i)
            m_grid->addWidget(m_tiles[size_t(i)], i / columns, i % columns);
    }

    QGridLayout* m_grid;
    std::vector<QWidget*> m_tiles;
    int m_columns = 0;
};

// Builds a clickable card button with a strong title above a muted text, both spoken as "title:
// text".
QPushButton* linkBox(QWidget* parent, const QString& title, const QString& text) {
    auto* box = new QPushButton(parent);
    box->setObjectName(QStringLiteral("dashboardCoachingLink"));
    cardButton(box);
    box->setAccessibleName(title + QStringLiteral(": ") + text);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(2);
    for (auto [content, role] : {std::pair{title, "strong"}, std::pair{text, "muted"}}) {
        QLabel* label = plainLabel(box, role, true);
        label->setText(content);
        // The labels let mouse events pass through, so a click anywhere on the box reaches the
        // button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
    }
    // The minimum height comes from the labels' layout, so the button is never shorter than its
    // stacked texts.
    box->setMinimumHeight(layout->sizeHint().height());
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return box;
}

} // namespace

// Card buttons take focus by Tab only and show a pointing hand cursor.
void cardButton(QWidget* button) {
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
}

// Returns null when builtInWidgetShown hides the id for these figures, or when the id matches none
// of those listed. Otherwise it builds the matching widget.
QWidget* createBuiltInWidget(const QString& id, const BuiltInContext& context, QWidget* parent) {
    if (!builtInWidgetShown(id, context.figures, context.example))
        return nullptr;
    if (id == widget::kHeader)
        return dashboardHeaderWidget(context, parent);
    if (id == widget::kKpis)
        return dashboardTilesWidget(context, parent);
    if (id == widget::kKpiTable)
        return dashboardKpiTableWidget(context, parent);
    if (id == widget::kBarChart)
        return dashboardBarChartWidget(context, parent);
    if (id == widget::kSparkline)
        return dashboardSparklineWidget(context, parent);
    if (id == widget::kGauge)
        return dashboardGaugeWidget(context, parent);
    if (id == widget::kCoaching)
        return dashboardCoachingWidget(context, parent);
    return nullptr;
}

QWidget* dashboardHeaderWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardHeader"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    row->addLayout(left, 1);
    QLabel* caption = named(plainLabel(body, "muted"), "dashboardHeaderCaption");
    left->addWidget(caption);

    // The example header shows fixed texts and the example step and cycle counts, and returns
    // early.
    if (context.example) {
        caption->setText(tr("dashboard.exampleHeading"));
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        QLabel* process = named(plainLabel(body, "cardTitle", true), "dashboardProcessName");
        process->setText(tr("dashboard.exampleProcess"));
        QLabel* badge = named(plainLabel(body, "badge"), "dashboardExampleBadge");
        badge->setText(tr("dashboard.exampleBadge"));
        line->addWidget(process);
        line->addWidget(badge, 0, Qt::AlignVCenter);
        line->addStretch(1);
        left->addLayout(line);
        QLabel* counts = named(plainLabel(body, "muted", true), "dashboardHeaderDetail");
        counts->setText(tr("dashboard.exampleStepsCycles", {{QStringLiteral("steps"), kExampleSteps},
                                                            {QStringLiteral("cycles"), kExampleCycles}}));
        left->addWidget(counts);
        return body;
    }

    // Outside the example, the header reads the latest session, which this path expects to exist.
    const Session& session = *context.inputs.latestSession();
    caption->setText(tr("dashboard.lastSession"));
    // A link in a wrapping label: a long process name breaks into lines
    // instead of widening the card. The name is escaped, never read as markup.
    auto* link = new QLabel(body);
    link->setObjectName(QStringLiteral("dashboardProcessLink"));
    link->setTextFormat(Qt::RichText);
    link->setWordWrap(true);
    link->setIndent(0);
    // The href value is never read: any activation of the link navigates to the session. The
    // process name is HTML-escaped before it goes into the markup.
    link->setText(QStringLiteral("<a href=\"open\" style=\"color:%1; text-decoration:none\">%2</a>")
                      .arg(theme::colors().accent.name(), session.prozess.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::TabFocus);
    link->setAccessibleName(session.prozess);
    // services is captured by reference, so it must outlive the label. The session id is copied.
    QObject::connect(link, &QLabel::linkActivated, link, [&services = context.services, id = session.id] {
        services.navigate(sessionRoute(id));
    });
    left->addWidget(link);
    // The detail line is the recording date, followed by the employee when that field is not
    // blank, joined with " · ".
    QStringList detail{session.aufnahmedatum};
    if (!session.mitarbeiter.trimmed().isEmpty())
        detail << session.mitarbeiter;
    QLabel* date = named(plainLabel(body, "muted", true), "dashboardHeaderDetail");
    date->setText(detail.join(QStringLiteral(" · ")));
    left->addWidget(date);

    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    row->addLayout(right);
    QLabel* sessions = named(plainLabel(body, "muted"), "dashboardSessionCount");
    sessions->setText(
        tr("dashboard.sessionCount", {{QStringLiteral("count"), qlonglong(context.inputs.sessionCount())}}));
    right->addWidget(sessions, 0, Qt::AlignRight);
    // The coaching count appears only when there is at least one reflection.
    if (const int reflections = context.inputs.reflectionCount(); reflections > 0) {
        QLabel* coachings = named(plainLabel(body, "muted"), "dashboardCoachingCount");
        coachings->setText(tr("dashboard.coachingCount", {{QStringLiteral("count"), reflections}}));
        right->addWidget(coachings, 0, Qt::AlignRight);
    }
    right->addStretch(1);
    return body;
}

QWidget* dashboardTilesWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    auto* grid = new TileGrid(parent);
    grid->setObjectName(QStringLiteral("dashboardTiles"));
    // Each tile shows its value above its translated label, and the frame is spoken as "label:
    // value".
    for (const MetricTile& tile : metricTiles(context.figures)) {
        auto* frame = new QFrame(grid);
        frame->setObjectName(QStringLiteral("dashboardTile"));
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(2);
        QLabel* value = named(plainLabel(frame, "value"), "dashboardTileValue");
        value->setText(tile.value);
        QLabel* label = named(plainLabel(frame, "muted"), "dashboardTileLabel");
        label->setText(tr(tile.labelKey));
        layout->addWidget(value);
        layout->addWidget(label);
        frame->setAccessibleName(label->text() + QStringLiteral(": ") + tile.value);
        grid->addTile(frame);
    }
    return grid;
}

QWidget* dashboardCoachingWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    const DashboardInputs& in = context.inputs;
    // In example mode no session is passed, so the coaching box does not depend on real
    // recordings.
    const CoachingBox box =
        coachingBox(context.example ? std::nullopt : in.latestSession(), in.hasMeasurements(),
                    in.todaysReflection(), in.reflectionCount() > 0);
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardCoaching"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString title = tr(box.titleKey);
    // An empty text key means the box carries a ready-made text instead of a key.
    const QString text = box.textKey.isEmpty() ? box.text : tr(box.textKey);
    // A box with a link becomes a clickable card that navigates to its route. Otherwise it is a
    // static frame marked by its kind.
    if (!box.link.isEmpty()) {
        QPushButton* link = linkBox(body, title, text);
        QObject::connect(link, &QPushButton::clicked, link,
                         [&services = context.services, route = box.link] { services.navigate(route); });
        row->addWidget(link, 1);
    } else {
        auto* frame = new QFrame(body);
        frame->setObjectName(QStringLiteral("dashboardCoachingBox"));
        // Today maps to "today", RecordTimesFirst to "muted", and any other kind to "next".
        const char* kind = box.kind == CoachingBoxKind::Today              ? "today"
                           : box.kind == CoachingBoxKind::RecordTimesFirst ? "muted"
                                                                           : "next";
        frame->setProperty("kind", QString::fromLatin1(kind));
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(14, 10, 14, 10);
        layout->setSpacing(2);
        QLabel* head = named(plainLabel(frame, "strong", true), "dashboardCoachingTitle");
        // Only today's box gets a check mark before its title.
        head->setText(box.kind == CoachingBoxKind::Today ? QStringLiteral("\u2713 ") + title : title);
        QLabel* hint = named(plainLabel(frame, "muted", true), "dashboardCoachingText");
        hint->setText(text);
        layout->addWidget(head);
        layout->addWidget(hint);
        row->addWidget(frame, 1);
    }
    if (box.lastCoachingLink) {
        auto* last = new QPushButton(tr("dashboard.lastCoaching"), body);
        last->setObjectName(QStringLiteral("dashboardLastCoaching"));
        cardButton(last);
        // Line breaks in the translated text become spaces, so the accessible name reads as one
        // line.
        last->setAccessibleName(QString(last->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QObject::connect(last, &QPushButton::clicked, last,
                         [&services = context.services] { services.navigate(QStringLiteral("/coaching")); });
        // The fixed horizontal policy keeps the button at its hint width beside the box, which
        // takes the stretch.
        last->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(last);
    }
    return body;
}

} // namespace taktora::analysis
