/*
 * Builds five question rows once and refills them on each showQuestions call from a View and a
 * CoachingForm. The constructor creates every row's widgets and wires its tick, n/a and tip
 * buttons to signals that carry the row index. showQuestions hides rows past the question's count,
 * fills texts and sets a "guide" property that the style sheet reads. A click changes nothing
 * here; it only emits, so the new tick, n/a or unfolded tip appears only when the caller calls
 * showQuestions again.
 */
#include "coaching/ui/guiding_questions.h"

#include "app/services.h"
#include "coaching/question_guide.h"
#include "coaching/ui/wrap_button.h"
#include "recording/ui/session_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

using coaching::GuideState;

namespace {
// Each row gets this many rhetoric labels up front, so a tip with more lines than this shows only
// its first four.
constexpr int kMaxRhetoric = 4;

// Qt style sheets do not re-match dynamic properties by themselves, so the widget is unpolished
// and polished again after the change. The early return skips that restyle when the state is
// already set.
void setState(QWidget* w, const char* state) {
    if (w->property("guide").toString() == QLatin1String(state))
        return;
    w->setProperty("guide", QString::fromLatin1(state));
    w->style()->unpolish(w);
    w->style()->polish(w);
}
} // namespace

GuidingQuestions::GuidingQuestions(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    m_heading = textLabel(this, "heading");
    m_completed = textLabel(this, "done", false);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_heading, 1);
    head->addWidget(m_completed, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(head);

    // Five rows, the same as the size of m_rows. The index i captured below is the value every
    // signal carries, from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        Row& row = m_rows[size_t(i)];
        row.box = new QWidget(this);
        row.box->setObjectName(QStringLiteral("guideRow"));
        row.box->setAttribute(Qt::WA_StyledBackground, true);
        row.tick = new QToolButton(row.box);
        row.tick->setObjectName(QStringLiteral("guideTick"));
        row.tick->setText(QStringLiteral("✓"));
        row.tick->setCursor(Qt::PointingHandCursor);
        row.text = textLabel(row.box, "body");
        row.notApplicable = new QToolButton(row.box);
        row.notApplicable->setObjectName(QStringLiteral("guideNa"));
        row.notApplicable->setText(QStringLiteral("n/a"));
        row.notApplicable->setCursor(Qt::PointingHandCursor);
        row.hint = textLabel(row.box, "hint");
        row.tip = new WrapButton(row.box);
        row.tip->setObjectName(QStringLiteral("tipToggle"));
        row.tip->setCursor(Qt::PointingHandCursor);
        // Each lambda captures i by value, so a button always reports its own row, whatever
        // question that row shows.
        connect(row.tick, &QToolButton::clicked, this, [this, i] { Q_EMIT tickToggled(i); });
        connect(row.notApplicable, &QToolButton::clicked, this,
                [this, i] { Q_EMIT notApplicableToggled(i); });
        connect(row.tip, &QPushButton::clicked, this, [this, i] { Q_EMIT tipToggled(i); });

        // The tick sits in column 0, the text in the stretched column 1 and n/a in column 2. The
        // hint, tip toggle and rhetoric lines span columns 1–2 in rows 1, 2 and 3 onward.
        auto* grid = new QGridLayout(row.box);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        grid->addWidget(row.tick, 0, 0, Qt::AlignTop);
        grid->addWidget(row.text, 0, 1);
        grid->addWidget(row.notApplicable, 0, 2, Qt::AlignTop);
        grid->addWidget(row.hint, 1, 1, 1, 2);
        grid->addWidget(row.tip, 2, 1, 1, 2);
        for (int r = 0; r < kMaxRhetoric; ++r) {
            QLabel* line = textLabel(row.box, "rhetoric");
            grid->addWidget(line, 3 + r, 1, 1, 2);
            row.rhetoric.push_back(line);
        }
        grid->setColumnStretch(1, 1);
        layout->addWidget(row.box);
    }
}

void GuidingQuestions::showQuestions(const View& view, const coaching::CoachingForm& form) {
    const Texts tr(m_services, QStringLiteral("coaching"));
    const Question q = view.question;
    m_heading->setText(view.live ? tr("page.guidingQuestions") : tr("page.guidingHint"));
    m_completed->setText(tr("page.allCompleted"));
    // Comes from form.guidesDone alone and is not derived from the row states below.
    m_completed->setVisible(form.guidesDone(q));
    const int count = coaching::guidingQuestionCount(q);
    // All five rows are visited so that rows left over from a question with more guiding questions
    // get hidden; with a count of 3, rows 3 and 4 are hidden.
    for (int i = 0; i < 5; ++i) {
        Row& row = m_rows[size_t(i)];
        row.box->setVisible(i < count);
        if (i >= count)
            continue;
        const QString text = tr(coaching::guidingQuestionKey(q, i));
        const GuideState state = form.guide(q, i);
        const bool na = state == GuideState::NotApplicable;
        row.text->setText(text);
        // Checked gives "checked", NotApplicable gives "na" and any other state gives "open". The
        // same name goes on the box, text, tick and n/a button so the style sheet can style all
        // four together.
        const char* name = state == GuideState::Checked ? "checked" : na ? "na" : "open";
        for (QWidget* w : {static_cast<QWidget*>(row.box), static_cast<QWidget*>(row.text),
                           static_cast<QWidget*>(row.tick), static_cast<QWidget*>(row.notApplicable)})
            setState(w, name);
        const QVariantMap named{{QStringLiteral("q"), text}};
        row.tick->setAccessibleName(tr("page.markAnswered", named));
        row.tick->setToolTip(row.tick->accessibleName());
        row.notApplicable->setAccessibleName(tr("page.markNA", named));
        row.notApplicable->setToolTip(tr("page.notApplicable"));

        row.hint->setText(tr(coaching::hintKey(q, i)));
        // Hints appear only in single mode (not live) and never on a row marked not applicable.
        row.hint->setVisible(!view.live && !na);
        // A tip needs live mode, rhetoric help on, a row that is not n/a and an index below
        // kTipCount. It unfolds only when unfoldedTip equals this row, so -1 unfolds none.
        const bool showTip = view.live && view.rhetoricHelp && !na && i < coaching::kTipCount;
        const bool unfolded = showTip && view.unfoldedTip == i;
        const QString teaser = tr(coaching::tipTeaserKey(q, i));
        row.tip->setLabel((unfolded ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + teaser);
        row.tip->setAccessibleName(tr("page.showTip", {{QStringLiteral("teaser"), teaser}}));
        row.tip->setVisible(showTip);
        const int lines = coaching::rhetoricLineCount(q, i);
        // A line is shown only while its tip is unfolded and r is below that tip's line count.
        // Hidden labels keep their old text, because setText runs only for visible lines.
        for (int r = 0; r < kMaxRhetoric; ++r) {
            QLabel* line = row.rhetoric[size_t(r)];
            line->setVisible(unfolded && r < lines);
            if (unfolded && r < lines)
                line->setText(tr(coaching::rhetoricKey(q, i, r)));
        }
    }
}

} // namespace taktora
