// Grabs the dashboard's user widgets over the demo data (a table of every
// template, a line and a donut chart, a checklist with two steps ticked, a
// table in edit mode with its column chips) and the methods library (TPM
// chosen, one method open; and the analysis page scrolled to it) as PNG in
// light and dark mode, German and English, 1280 and 600 px wide.
// Usage: dashboard_user_gallery OUTDIR
#include "../store/store_fixture.h"
#include "analysis/dashboard_inputs.h"
#include "analysis/dashboard_widgets.h"
#include "analysis/methods_library.h"
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/dashboard_user_widget.h"
#include "analysis/ui/methods_section.h"
#include "analysis/ui/section_card.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "exchange/demo_data.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Four passes of event processing, not one, so that events posted while the first pass runs
// (deferred layouts, resizes, repaints) are also handled before a grab.
void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Counts the PNG files that were really saved, so main can compare the count with the number it
// expects and exit nonzero if any grab or write failed.
struct Gallery {
    QDir out;
    int written = 0;
    void save(QWidget& w, const QString& name) {
        // QPixmap::save returns false when the file cannot be written, and then the count stays
        // the same.
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

// The user widgets one below the other, each in a frame as on the card.
std::unique_ptr<QWidget> widgetColumn(const std::vector<UserWidget>& configs,
                                      const UserWidgetContext& context, int width) {
    // Every frame, layout and body is parented to the page, so releasing the returned unique_ptr
    // destroys the whole column.
    auto page = std::make_unique<QWidget>();
    // Without a filled background the grab would show the theme's window colour only where child
    // widgets paint.
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    for (const UserWidget& config : configs) {
        auto* frame = new QFrame(page.get());
        frame->setObjectName(QStringLiteral("calcCard"));
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(14, 12, 14, 12);
        // createUserWidget can return null for a config it cannot draw; the frame is then still
        // added, empty.
        if (QWidget* body = createUserWidget(config, context, frame))
            inner->addWidget(body);
        column->addWidget(frame);
    }
    column->addStretch(1);
    // The first resize and show give the layouts a width to work with; the second resize below
    // then uses heightForWidth, which is -1 when the layout does not depend on width, so
    // sizeHint's height is used instead.
    page->resize(width, 400);
    page->show();
    settle();
    page->resize(width,
                 page->heightForWidth(width) > 0 ? page->heightForWidth(width) : page->sizeHint().height());
    settle();
    return page;
}

} // namespace

int main(int argc, char* argv[]) {
    // A platform chosen by the caller is kept; otherwise offscreen lets the gallery run without a
    // display. It must be set before the QApplication exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode sends the standard locations to test folders, so demo data and preferences stay
    // out of the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // Exit code 2 marks a usage error; 1 is kept for an incomplete set of images.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: dashboard_user_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    exchange::seedDemoData(*store.db);
    DashboardInputs inputs(*store.db);
    // Lets any queued work from seeding and from the inputs run before inputs.data() is read in
    // the loop.
    settle();

    DashboardLayout layout(store.prefs);
    std::vector<QString> tableIds;
    for (const TableTemplate& t : tableTemplates())
        tableIds.push_back(*layout.addWidget(tableWidget(t.key)));
    // Eight tables fill the ten places: the charts and the checklist go on a second dashboard.
    std::vector<UserWidget> tables;
    for (const QString& id : tableIds)
        tables.push_back(*layout.userWidget(id));
    // Copied by value before reset, which removes the table widgets from the layout.
    UserWidget edited = tables[5];
    layout.reset();
    const QString line = *layout.addWidget(chartWidget(QStringLiteral("line")));
    const QString donut = *layout.addWidget(chartWidget(QStringLiteral("donut")));
    const QString method = *addMethodToDashboard(layout, QStringLiteral("5s"));
    WidgetChanges ticks;
    // Zero-based indices: the first and third steps are ticked.
    ticks.checkedSteps = std::vector<int>{0, 2};
    layout.updateWidget(method, ticks);
    // Snapshots taken after updateWidget, so the checklist config carries the two ticks.
    const std::vector<UserWidget> others{*layout.userWidget(line), *layout.userWidget(donut),
                                         *layout.userWidget(method)};
    // The table is added again to the new layout and takes the id addWidget gives it, so edits
    // from the chips find it there.
    edited.id = *layout.addWidget(edited);

    // Two languages × two themes × two widths make eight tags, each with five images: the 40
    // checked at the end.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix = QStringLiteral("%1-%2").arg(
                QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : {1280, 600}) {
                // For example "600-de-dark".
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                // At 1280 the columns are drawn 720 wide; at 600 they use the full 600.
                const int column = std::min(width, 720);
                // Not an example and not editing; the empty callbacks mean changes and failures go
                // unrecorded.
                UserWidgetContext context{services, inputs.data(), layout, false, false, {}, {}};
                g.save(*widgetColumn(tables, context, column), QStringLiteral("tables-") + tag);
                g.save(*widgetColumn(others, context, column), QStringLiteral("charts-method-") + tag);
                context.editing = true;
                {
                    auto editing = widgetColumn({edited}, context, column);
                    // Opens the chip row; findChild gives null if the widget shows no configure
                    // button, and the grab is then taken without chips.
                    if (auto* configure =
                            editing->findChild<QToolButton*>(QStringLiteral("configureColumns")))
                        configure->click();
                    // The open chip row makes the widget taller, so the height is taken again from
                    // sizeHint.
                    editing->resize(column, editing->sizeHint().height());
                    settle();
                    g.save(*editing, QStringLiteral("table-edit-") + tag);
                    // Closing the row again means that, if its open state outlives the widget, the
                    // next pass's first click opens it rather than closing it.
                    if (auto* configure =
                            editing->findChild<QToolButton*>(QStringLiteral("configureColumns")))
                        configure->click();
                }

                MethodsSection section(services);
                section.setAutoFillBackground(true);
                section.setCategory(QStringLiteral("tpm"));
                section.toggleMethod(QStringLiteral("tpm"));
                // 1280 gives a 1136-wide section, 600 gives 536.
                section.resize(std::min(width, 1200) - 64, 400);
                section.show();
                settle();
                section.resize(section.width(), section.heightForWidth(section.width()) > 0
                                                    ? section.heightForWidth(section.width())
                                                    : section.sizeHint().height());
                settle();
                g.save(section, QStringLiteral("methods-") + tag);
                section.hide();

                AnalysisPage page(services, *store.db);
                page.resize(width, 800);
                page.show();
                settle();
                // Without a methods card the page is still saved, unscrolled, and still counts
                // toward the 40.
                if (SectionCard* card = page.card(QStringLiteral("methods"))) {
                    if (auto* methods = qobject_cast<MethodsSection*>(card->content()))
                        methods->toggleMethod(QStringLiteral("vsm"));
                    settle();
                    if (auto* scroll = page.findChild<QScrollArea*>()) {
                        scroll->ensureWidgetVisible(card, 0, 0);
                        // Scrolls so that the card's top, in the scroll area's content
                        // coordinates, sits at the top of the viewport, as far as the scroll bar's
                        // range allows.
                        scroll->verticalScrollBar()->setValue(card->mapTo(scroll->widget(), QPoint()).y());
                    }
                    settle();
                }
                g.save(page, QStringLiteral("analysis-methods-") + tag);
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.path()));
    // Success only when all 40 images were written.
    return g.written == 40 ? 0 : 1;
}
