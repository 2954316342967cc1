/*
 * Lays out the head of a question card: a status line and answered count, a thin progress bar
 * running from 0 to 100, and five segment buttons that emit questionChosen with 1-based numbers.
 * showProgress fills all of it from values the caller has already worked out. The only state kept
 * between calls is the "segment" property on each button.
 */
#include "coaching/ui/question_progress.h"

#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace taktora {

QuestionProgress::QuestionProgress(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    m_line = textLabel(this, "muted");
    m_answered = textLabel(this, "muted", false);
    m_answered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_line, 1);
    top->addWidget(m_answered);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("coachingProgress"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);

    auto* segments = new QHBoxLayout;
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(6);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("progressSegment"));
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(14);
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT questionChosen(i + 1); });
        segments->addWidget(b, 1);
        m_segments[size_t(i)] = b;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_bar);
    layout->addLayout(segments);
}

void QuestionProgress::showProgress(const QString& line, const QString& answeredLine, int current,
                                    const std::array<bool, 5>& answered) {
    const Texts tr(m_services, QStringLiteral("coaching"));
    m_line->setText(line);
    m_answered->setText(answeredLine);
    // An empty count line hides the label, as live mode passes.
    m_answered->setVisible(!answeredLine.isEmpty());
    // Integer percent of five questions: question 2 gives 40, question 5 gives 100.
    m_bar->setValue(current * 100 / 5);
    const QVariantMap step{{QStringLiteral("step"), current}, {QStringLiteral("total"), 5}};
    m_bar->setAccessibleName(tr("page.progressAria", step));
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = m_segments[size_t(i)];
        const QString name = tr("page.goToQuestion", {{QStringLiteral("nr"), i + 1}});
        b->setAccessibleName(name);
        b->setToolTip(name);
        // The current question outranks answered, so a current answered segment shows as current.
        const char* state = i + 1 == current ? "current" : answered[size_t(i)] ? "answered" : "open";
        // Style sheets do not re-read a changed dynamic property by themselves; unpolish and
        // polish force it. Unchanged segments are skipped so each call does not restyle all five.
        if (b->property("segment").toString() != QLatin1String(state)) {
            b->setProperty("segment", QString::fromLatin1(state));
            b->style()->unpolish(b);
            b->style()->polish(b);
        }
    }
}

} // namespace taktora
