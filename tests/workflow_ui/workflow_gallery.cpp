// Grabs the value stream map section as the analysis page would host it: the
// empty list, the template gallery, the list, and the editor with the
// production template and a block linked to a recording (also with its block
// form open) and with undo and redo offered, in light and dark mode, German and English, 1280 and 600 px
// wide. Usage: workflow_gallery OUTDIR
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/session_style.h"
#include "store/paths.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/ui/workflow_page.h"
#include "workflow/ui/workflow_section.h"
#include "workflow/workflow_document.h"
#include "workflow/workflow_section_state.h"
#include "workflow/workflow_templates.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace taktora;

namespace {

// Each of the five rounds runs pending events and then sends deferred deletes explicitly, so
// widgets dropped with deleteLater are gone before a grab.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The section in a card under a section head, in a scrolling page, as the analysis page shows it.
struct Host {
    // Top-level window that is grabbed; it holds the scroll column, which holds the card with the
    // section.
    QWidget window;
    QScrollArea* scroll = nullptr;
    // Inner widget of the scroll column, grabbed whole by Gallery::shot for the full-length image.
    QWidget* content = nullptr;
    workflow::WorkflowSection* section = nullptr;

    // Builds window, then the centred scrolling column, then a "sessionPanel" frame with an
    // upper-case translated heading, then the section. The section reads and writes db through
    // services.
    Host(ShellServices& services, Database& db) {
        const CentredColumn column = centredColumn(&window, QStringLiteral("galleryColumn"), 1200);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(column.scroll);
        scroll = column.scroll;
        content = column.content;
        column.layout->setContentsMargins(16, 16, 16, 16);
        auto* card = new QFrame(column.content);
        card->setObjectName(QStringLiteral("sessionPanel"));
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(16, 12, 16, 16);
        QLabel* head = textLabel(card, "heading", false);
        head->setText(services.tr(QStringLiteral("title"), {}, QStringLiteral("workflow")).toUpper());
        cardLayout->addWidget(head);
        section = new workflow::WorkflowSection(services, db, card);
        cardLayout->addWidget(section);
        column.layout->addWidget(card);
        // The trailing stretch keeps the card at the top when the content is shorter than the
        // window.
        column.layout->addStretch(1);
    }
};

struct Gallery {
    QDir out;
    // Counts only the images whose save succeeded.
    int written = 0;

    // Each shot resizes the window to width × 800 px, settles, and saves two files: the visible
    // window and the whole content.
    void shot(Host& host, int width, const QString& name) {
        host.window.resize(width, 800);
        host.window.show();
        settle();
        written += host.window.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
        // The whole content, to see everything below the fold too.
        written += host.content->grab().save(out.filePath(name + QStringLiteral("-full.png"))) ? 1 : 0;
    }
};

// Creates a session with two timed steps for the assembly block to link to.
Id timedSession(Database& db) {
    const Id id =
        createSession(db, {QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"), {}, {}});
    setStepTimes(db, addStep(db, id, 0, QStringLiteral("Teile holen")), test::rec({12000, 12680}));
    setStepTimes(db, addStep(db, id, 1, QStringLiteral("Pressen")), test::rec({20000, 20000}));
    return id;
}

} // namespace

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform when none is set, so the program runs without a
    // display; standard paths use Qt's test locations.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    // Without an output directory the program stops with exit code 2.
    if (argc < 2) {
        std::fprintf(stderr, "Usage: workflow_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;

    // Two languages, two themes and two widths give eight rounds, each written under its own tag.
    for (const char* lang : {"de", "en"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (bool dark : {false, true}) {
            theme::apply(dark);
            for (int width : {1280, 600}) {
                // The first arg fills %1 with the width and the second fills %2 and %3, giving
                // tags like "600-en-dark".
                const QString tag = QStringLiteral("%1-%2-%3")
                                        .arg(width)
                                        .arg(QString::fromLatin1(lang),
                                             dark ? QStringLiteral("dark") : QStringLiteral("light"));
                // Every workflow from the previous round is removed, so the first two shots show
                // the empty list and the gallery.
                for (const Workflow& w : readWorkflows(db))
                    deleteWorkflow(db, w.id);
                {
                    // Each Host lives only in its own block, so its window is destroyed before the
                    // next one is built.
                    Host empty(services, db);
                    g.shot(empty, width, QStringLiteral("list-empty-") + tag);
                    empty.section->state().toggleGallery();
                    g.shot(empty, width, QStringLiteral("templates-") + tag);
                }
                const Id session = timedSession(db);
                const Id office = workflow::createFromTemplate(
                    db, *workflow::findTemplate(QStringLiteral("office")), QString::fromLatin1(lang));
                updateWorkflow(db, office, {readWorkflow(db, office)->name, {}});
                const Id id = workflow::createFromTemplate(
                    db, *workflow::findTemplate(QStringLiteral("production")), QString::fromLatin1(lang));
                // The fifth block of the production workflow is linked to the session and given
                // availability, operators and cost, so the editor shows a fully filled card.
                FlowBlock assembly = readBlocks(db, id)[4];
                assembly.linkedSessionId = session;
                assembly.availabilityPct = 95;
                assembly.operators = 2;
                assembly.costEur = 12.5;
                updateBlock(db, assembly.id, assembly);
                {
                    Host list(services, db);
                    list.section->state().backToList();
                    g.shot(list, width, QStringLiteral("list-") + tag);
                    list.section->state().openWorkflow(id);
                    g.shot(list, width, QStringLiteral("editor-") + tag);
                    list.section->workflowPage()->document().openEditForm(assembly.id);
                    settle();
                    g.shot(list, width, QStringLiteral("block-form-") + tag);
                    list.section->workflowPage()->document().closeBlockForm();
                    list.section->workflowPage()->document().setWorkflowFormOpen(true);
                    g.shot(list, width, QStringLiteral("workflow-form-") + tag);
                    // Two moves, one of them undone: undo and redo both offered.
                    auto& doc = list.section->workflowPage()->document();
                    doc.setWorkflowFormOpen(false);
                    // Both of the first two blocks are moved by 0.05 in fraction units from their
                    // current canvas position, or from the origin if they have none. Each move is
                    // stored as a drag, so each becomes its own history step.
                    const auto& blocks = readBlocks(db, id);
                    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
                        const QPointF from = doc.canvas().position(blocks[i].id).value_or(QPointF());
                        doc.storePosition(blocks[i].id, from, from + QPointF(0.05, 0.05),
                                          workflow::WorkflowDocument::Move::Drag);
                    }
                    // Undoing one of the two moves leaves both undo and redo available for the
                    // shot.
                    doc.history().undo();
                    g.shot(list, width, QStringLiteral("undo-") + tag);
                }
                // Sessions and steps are cleared here, and workflows at the start of the next
                // round, so every round starts from the same data.
                db.clear("steps");
                db.clear("sessions");
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.absolutePath()));
    return 0;
}
