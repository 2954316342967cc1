/*
 * Lays out the fields of one method as headings and text under a vertical layout. showMethod()
 * first empties the layout, then adds one heading per field from methodFields(). The steps field
 * becomes a numbered grid, the tip a label beside a thin bar, and every other field a plain
 * paragraph.
 */
#include "analysis/ui/method_detail.h"

#include "analysis/methods_library.h"
#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

MethodDetail::MethodDetail(ShellServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("methodDetail"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 12, 12);
    layout->setSpacing(4);
}

void MethodDetail::clear() {
    // Empties the layout so showMethod() starts from zero items; nested layouts are emptied one
    // level deep before their item is deleted.
    QLayout* layout = this->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* sub = inner->takeAt(0)) {
                delete sub->widget();
                delete sub;
            }
        }
        delete item;
    }
}

void MethodDetail::showMethod(const Method& method) {
    clear();
    const Texts tr(m_services, QStringLiteral("session"));
    // The constructor set a QVBoxLayout, so this cast holds.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    for (const MethodField& field : methodFields()) {
        auto* heading = textLabel(this, "methodHeading");
        heading->setObjectName(QStringLiteral("methodFieldHeading"));
        heading->setText(tr(field.headingKey));
        // No gap before the first heading; addSpacing(0) still adds an item, so every later
        // heading gets 6 pixels.
        layout->addSpacing(layout->count() > 0 ? 6 : 0);
        layout->addWidget(heading);
        const QString text = tr(method.textKey(field.field));
        if (field.field == QLatin1String("steps")) {
            auto* steps = new QWidget(this);
            steps->setObjectName(QStringLiteral("methodSteps"));
            auto* grid = new QGridLayout(steps);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setHorizontalSpacing(8);
            grid->setVerticalSpacing(3);
            // The text column takes all spare width; the number column stays as narrow as its
            // labels.
            grid->setColumnStretch(1, 1);
            // methodSteps() splits the translated text into lines; each becomes a row with its
            // number, e.g. index 0 is labelled "1.".
            const QStringList lines = methodSteps(text);
            for (int i = 0; i < lines.size(); ++i) {
                auto* number = textLabel(steps, "methodStepNumber", false);
                number->setText(QStringLiteral("%1.").arg(i + 1));
                number->setAlignment(Qt::AlignRight | Qt::AlignTop);
                auto* line = textLabel(steps, "");
                line->setObjectName(QStringLiteral("methodStepText"));
                line->setText(lines[i]);
                // Screen readers hear the number and the text as one name, e.g. "1. " followed by
                // the line.
                line->setAccessibleName(QStringLiteral("%1. %2").arg(i + 1).arg(lines[i]));
                grid->addWidget(number, i, 0);
                grid->addWidget(line, i, 1);
            }
            layout->addWidget(steps);
        } else if (field.field == QLatin1String("tip")) {
            auto* row = new QWidget(this);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 2, 0, 0);
            h->setSpacing(10);
            auto* bar = new QFrame(row);
            bar->setObjectName(QStringLiteral("methodTipBar"));
            bar->setFixedWidth(3);
            auto* tip = textLabel(row, "");
            tip->setObjectName(QStringLiteral("methodTip"));
            tip->setText(text);
            h->addWidget(bar);
            h->addWidget(tip, 1);
            layout->addWidget(row);
        } else {
            auto* paragraph = textLabel(this, "");
            // Any field other than steps and tip is named methodGoal only when it is "goal",
            // otherwise methodUsage.
            paragraph->setObjectName(field.field == QLatin1String("goal") ? QStringLiteral("methodGoal")
                                                                          : QStringLiteral("methodUsage"));
            paragraph->setText(text);
            layout->addWidget(paragraph);
        }
    }
}

} // namespace taktora::analysis
