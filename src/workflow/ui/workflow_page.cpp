/*
 * The detail page for one workflow. Its header holds back, undo and redo, PNG and SVG export, edit
 * and delete; below it come the flow canvas or an empty message, the add-block button, the inline
 * workflow and block forms, and a timeline. The page owns a WorkflowDocument opened from the
 * database and the id. The document's signals drive refreshHeader, refreshBlocks, syncForms and
 * the canvas refresh, while user actions call document methods instead of changing widgets.
 * syncForms creates and destroys the two forms to match the document's form state. The destructor
 * deletes the forms and the canvas while the document still exists.
 */
#include "workflow/ui/workflow_page.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/undo_buttons.h"
#include "exchange/safe_file_name.h"
#include "exchange/save_file.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "store/paths.h"
#include "workflow/block_draft.h"
#include "workflow/timeline.h"
#include "workflow/ui/block_form.h"
#include "workflow/ui/flow_canvas.h"
#include "workflow/ui/form_parts.h"
#include "workflow/ui/timeline_view.h"
#include "workflow/ui/workflow_form.h"
#include "workflow/workflow_document.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace taktora::workflow {
namespace {

// Makes an auto-raised tool button with a pointing-hand cursor and the given object name, for the
// header row.
QToolButton* headerButton(QWidget* parent, const char* objectName) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

} // namespace

WorkflowPage::WorkflowPage(ShellServices& services, Database& db, Id workflowId, QWidget* parent)
    : QWidget(parent), m_services(services), m_doc(std::make_unique<WorkflowDocument>(db, workflowId)) {
    setObjectName(QStringLiteral("workflowPage"));
    build();
    connect(m_doc.get(), &WorkflowDocument::workflowChanged, this, &WorkflowPage::refreshHeader);
    connect(m_doc.get(), &WorkflowDocument::blocksChanged, this, &WorkflowPage::refreshBlocks);
    // Edge and linked-session changes only need the canvas redrawn, not the whole block refresh.
    connect(m_doc.get(), &WorkflowDocument::edgesChanged, m_canvas, &FlowCanvas::refresh);
    connect(m_doc.get(), &WorkflowDocument::linkedSessionsChanged, m_canvas, &FlowCanvas::refresh);
    connect(m_doc.get(), &WorkflowDocument::formsChanged, this, &WorkflowPage::syncForms);
    // Document failures surface as error toasts.
    connect(m_doc.get(), &WorkflowDocument::failed, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    // Undo failures are wrapped in a translated message that carries the error text.
    connect(&m_doc->history(), &EditHistory::failed, this, [this](const QString& error) {
        m_services.toast(m_services.tr(QStringLiteral("undo.failed"), {{QStringLiteral("error"), error}},
                                       QStringLiteral("workflow")),
                         ToastKind::Error);
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &WorkflowPage::retranslate);
    // A theme change only re-colours the icons; no other widget here takes theme colours directly.
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &WorkflowPage::applyIcons);
    applyIcons();
    retranslate();
    // refreshBlocks also runs refreshHeader and syncForms, so this one call sets up the whole
    // initial view.
    refreshBlocks();
}

WorkflowPage::~WorkflowPage() {
    // The canvas and the forms read the document while they go.
    delete m_blockForm;
    delete m_workflowForm;
    delete m_canvas;
}

// Null while no block form is open.
BlockForm* WorkflowPage::blockForm() const {
    return m_blockForm;
}

WorkflowForm* WorkflowPage::workflowForm() const {
    return m_workflowForm;
}

Id WorkflowPage::workflowId() const {
    return m_doc->id();
}

void WorkflowPage::build() {
    m_back = headerButton(this, "iconButton");
    m_name = textLabel(this, "cardTitle");
    m_description = textLabel(this, "muted");
    m_undo = new UndoButtons(m_services, QStringLiteral("workflow"), QStringLiteral("undo."), this);
    // Undo and redo act on the document's own edit history.
    m_undo->setHistory(&m_doc->history());
    m_png = headerButton(this, "iconButton");
    m_svg = headerButton(this, "iconButton");
    for (QToolButton* b : {m_png, m_svg})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The format labels are fixed text shown beside the download icon; only the tooltips are
    // translated.
    m_png->setText(QStringLiteral("PNG"));
    m_svg->setText(QStringLiteral("SVG"));
    m_edit = headerButton(this, "iconButton");
    // Checkable, but syncForms sets its checked state from the document after each change.
    m_edit->setCheckable(true);
    m_delete = headerButton(this, "iconButton");
    connect(m_back, &QToolButton::clicked, this, &WorkflowPage::backRequested);
    connect(m_png, &QToolButton::clicked, this, [this] { exportMap(false); });
    connect(m_svg, &QToolButton::clicked, this, [this] { exportMap(true); });
    // Only flips the document's flag; syncForms creates or removes the form itself.
    connect(m_edit, &QToolButton::clicked, this,
            [this] { m_doc->setWorkflowFormOpen(!m_doc->workflowFormOpen()); });
    connect(m_delete, &QToolButton::clicked, this, &WorkflowPage::askDeleteWorkflow);

    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(m_name);
    titles->addWidget(m_description);
    auto* header = new QHBoxLayout();
    header->setSpacing(6);
    header->addWidget(m_back, 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    header->addWidget(m_undo, 0, Qt::AlignTop);
    for (QToolButton* b : {m_png, m_svg, m_edit, m_delete})
        header->addWidget(b, 0, Qt::AlignTop);

    FlowCanvas::Texts texts;
    texts.translate = [this](const QString& key) {
        return m_services.tr(key, {}, QStringLiteral("workflow"));
    };
    texts.translateWith = [this](const QString& key, const QVariantMap& values) {
        return m_services.tr(key, values, QStringLiteral("workflow"));
    };
    m_canvas = new FlowCanvas(*m_doc, texts, this);
    connect(m_canvas, &FlowCanvas::editRequested, this, [this](Id id) { m_doc->openEditForm(id); });
    connect(m_canvas, &FlowCanvas::insertRequested, this, [this](Id id) { m_doc->openInsertForm(id); });
    // Removal goes through a confirmation dialog first.
    connect(m_canvas, &FlowCanvas::removeRequested, this, &WorkflowPage::askRemoveBlock);
    m_empty = textLabel(this, "muted");
    m_empty->setAlignment(Qt::AlignCenter);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addBlockButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { m_doc->openAppendForm(); });
    m_timelineTitle = textLabel(this, "heading", false);
    m_timeline = new TimelineView(m_services, this);

    m_workflowFormSlot = new QVBoxLayout();
    m_blockFormSlot = new QVBoxLayout();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addLayout(m_workflowFormSlot);
    layout->addWidget(m_canvas);
    layout->addWidget(m_empty);
    layout->addWidget(m_add);
    layout->addLayout(m_blockFormSlot);
    layout->addSpacing(4);
    layout->addWidget(m_timelineTitle);
    layout->addWidget(m_timeline);
    // Explicit keyboard order across the header, then the canvas, then the add button; the forms
    // insert their own controls into this chain in syncForms.
    setTabOrder(m_back, m_undo->undoButton());
    setTabOrder(m_undo->undoButton(), m_undo->redoButton());
    setTabOrder(m_undo->redoButton(), m_png);
    setTabOrder(m_png, m_svg);
    setTabOrder(m_svg, m_edit);
    setTabOrder(m_edit, m_delete);
    setTabOrder(m_delete, m_canvas);
    setTabOrder(m_canvas, m_add);
}

void WorkflowPage::applyIcons() {
    const ThemeColors& c = theme::colors();
    m_back->setIcon(icons::icon(QStringLiteral("chevron-left"), c.text, {}, 20));
    m_png->setIcon(icons::icon(QStringLiteral("download"), c.textMuted, {}, 16));
    m_svg->setIcon(icons::icon(QStringLiteral("download"), c.textMuted, {}, 16));
    m_edit->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, {}, 18));
    m_delete->setIcon(icons::icon(QStringLiteral("trash"), c.textMuted, {}, 18));
}

void WorkflowPage::retranslate() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    // Icon-only buttons get the same text as accessible name and tooltip.
    const auto name = [](QToolButton* b, const QString& text) {
        b->setAccessibleName(text);
        b->setToolTip(text);
    };
    name(m_back, tr("backToList"));
    name(m_png, tr("export.png"));
    name(m_svg, tr("export.svg"));
    name(m_edit, tr("editWorkflow"));
    name(m_delete, tr("deleteWorkflow"));
    m_empty->setText(tr("empty.subtitle"));
    // The "+" prefix appears only in the visible text; the accessible name leaves it out.
    m_add->setText(QStringLiteral("+  ") + tr("block.addBlock"));
    m_add->setAccessibleName(tr("block.addBlock"));
    m_timelineTitle->setText(tr("timeline.title"));
    m_timeline->retranslate();
    // The canvas is refreshed so its translated texts update.
    m_canvas->refresh();
    if (m_blockForm)
        m_blockForm->retranslate();
    if (m_workflowForm)
        m_workflowForm->retranslate();
}

void WorkflowPage::refreshHeader() {
    const auto& w = m_doc->workflow();
    // With no workflow loaded, the header shows blanks.
    m_name->setText(w ? w->name : QString());
    m_description->setText(w ? w->description : QString());
    // The description line is hidden when the workflow is missing or its description is empty.
    m_description->setVisible(w && !w->description.isEmpty());
}

void WorkflowPage::refreshBlocks() {
    refreshHeader();
    const auto& blocks = m_doc->blocks();
    m_canvas->refresh();
    // Canvas and empty message are mutually exclusive on the block count.
    m_canvas->setVisible(!blocks.empty());
    m_empty->setVisible(blocks.empty());
    // The timeline always receives the blocks, but it and its title are shown only when
    // hasTimeline says so.
    const bool timeline = hasTimeline(blocks);
    m_timeline->setBlocks(blocks);
    m_timeline->setVisible(timeline);
    m_timelineTitle->setVisible(timeline);
    syncForms();
}

void WorkflowPage::syncForms() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    // The workflow's own form.
    if (m_doc->workflowFormOpen() && !m_workflowForm && m_doc->workflow()) {
        // Created only when the document says the form is open, none exists yet, and the workflow
        // is loaded; it starts with the current name and description.
        m_workflowForm = new WorkflowForm(
            m_services, WorkflowHeader{m_doc->workflow()->name, m_doc->workflow()->description}, this);
        connect(m_workflowForm, &WorkflowForm::submitted, this,
                [this](const WorkflowHeader& header) { m_doc->saveWorkflow(header); });
        connect(m_workflowForm, &WorkflowForm::cancelled, this,
                [this] { m_doc->setWorkflowFormOpen(false); });
        m_workflowFormSlot->addWidget(m_workflowForm);
        // The form's controls sit between the delete button and the canvas in keyboard order.
        form::placeInTabOrder(m_delete, m_workflowForm->tabChain(), m_canvas);
    } else if (!m_doc->workflowFormOpen() && m_workflowForm) {
        // Later: the form may be the sender of what closed it.
        m_workflowForm->hide();
        m_workflowForm->deleteLater();
        m_workflowForm = nullptr;
    }

    // The block form: a new one whenever its purpose changes.
    const int mode = int(m_doc->blockForm());
    const Id target = m_doc->blockFormTarget();
    // Example: switching from editing block 5 to editing block 7 replaces the form, so its fields
    // load block 7's values.
    if (m_blockForm && (mode != m_blockFormMode || target != m_blockFormTarget)) {
        m_blockForm->hide();
        m_blockForm->deleteLater();
        m_blockForm = nullptr;
    }
    // Saved even when the form is closed, so the next open is compared against it.
    m_blockFormMode = mode;
    m_blockFormTarget = target;
    if (!m_blockForm && m_doc->blockForm() != WorkflowDocument::BlockForm::Closed) {
        // Only Edit mode starts from an existing block; append and insert, or an unknown target,
        // start from an empty draft.
        const FlowBlock* edited =
            m_doc->blockForm() == WorkflowDocument::BlockForm::Edit ? m_doc->block(target) : nullptr;
        m_blockForm = new BlockForm(m_services, *m_doc, edited ? BlockDraft(*edited) : BlockDraft(), this);
        connect(m_blockForm, &BlockForm::submitted, this,
                [this](const BlockDraft& draft) { m_doc->submitBlock(draft); });
        connect(m_blockForm, &BlockForm::cancelled, this, [this] { m_doc->closeBlockForm(); });
        m_blockFormSlot->addWidget(m_blockForm);
        // The block form's controls follow the canvas in keyboard order.
        form::placeInTabOrder(m_canvas, m_blockForm->tabChain(), nullptr);
    }
    // The add button is hidden while any block form is open.
    m_add->setVisible(m_doc->blockForm() == WorkflowDocument::BlockForm::Closed);
    m_edit->setChecked(m_doc->workflowFormOpen());
}

void WorkflowPage::keyPressEvent(QKeyEvent* event) {
    // Inside the analysis page the map's own edits come first.
    if (m_undo->handleKey(event))
        return;
    // Keys the undo buttons do not take fall through to normal widget handling.
    QWidget::keyPressEvent(event);
}

void WorkflowPage::askDeleteWorkflow() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    const Texts common(m_services, QStringLiteral("common"));
    // The dialog is titled with the workflow's name, blank if none is loaded; deletion runs only
    // if confirmed.
    const QString title = m_doc->workflow() ? m_doc->workflow()->name : QString();
    dialogs::confirm(this, {title, tr("deleteConfirm"), common("actions.delete"), common("actions.cancel")},
                     this, [this] { m_doc->deleteWorkflow(); });
}

void WorkflowPage::askRemoveBlock(Id block) {
    const FlowBlock* b = m_doc->block(block);
    // An unknown block id is ignored with no dialog.
    if (!b)
        return;
    const Texts tr(m_services, QStringLiteral("workflow"));
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::confirm(this, {b->name, tr("block.deleteConfirm"), tr("block.remove"), common("actions.cancel")},
                     this, [this, block] { m_doc->removeBlock(block); });
}

void WorkflowPage::exportMap(bool svg) {
    const Texts tr(m_services, QStringLiteral("workflow"));
    // The proposed file name comes from the workflow name, or the translated title when no
    // workflow is loaded, passed through safeFileName in the documents folder.
    const QString name = m_doc->workflow() ? m_doc->workflow()->name : tr("title");
    const QString proposed =
        exchange::safeFileName(name + (svg ? QStringLiteral(".svg") : QStringLiteral(".png")));
    const dialogs::FileChoice choice{tr(svg ? "export.svg" : "export.png"),
                                     QDir(paths::documentsFolder()).filePath(proposed),
                                     tr(svg ? "export.svgFilter" : "export.pngFilter")};
    dialogs::chooseSaveFile(this, choice, this, [this, svg, name](const QString& path) {
        QByteArray bytes;
        if (svg) {
            // The SVG is rendered with the workflow name passed in.
            bytes = m_canvas->renderSvg(name);
        } else {
            // The PNG is encoded into memory through a QBuffer, so both formats reach the same
            // saveFile call as bytes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            m_canvas->renderImage().save(&buffer, "PNG");
        }
        // A failed save throws; the error toast shows the native path and the message, and the
        // success toast shows only the file name.
        try {
            exchange::saveFile(path, bytes);
            m_services.toast(m_services.tr(QStringLiteral("export.saved"),
                                           {{QStringLiteral("file"), QFileInfo(path).fileName()}},
                                           QStringLiteral("workflow")),
                             ToastKind::Success);
        } catch (const std::exception& e) {
            m_services.toast(m_services.tr(QStringLiteral("export.saveFailed"),
                                           {{QStringLiteral("file"), QDir::toNativeSeparators(path)},
                                            {QStringLiteral("error"), QString::fromUtf8(e.what())}}),
                             ToastKind::Error);
        }
    });
}

} // namespace taktora::workflow
