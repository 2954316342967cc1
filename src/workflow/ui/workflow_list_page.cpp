/*
 * Builds the workflow list screen and keeps it in step with the shared section state and the list
 * model. build creates every widget once. sync reads the state's list panel to show the gallery,
 * create or destroy the create form, and toggle the list and the empty state. Buttons, template
 * cards and list clicks never change the page themselves; they call WorkflowSectionState, and the
 * page reflects the result only when sync runs. fitList sizes the list to its rows so it never
 * scrolls on its own. arrange switches the header direction and the template grid between one and
 * three columns as the width crosses the narrow breakpoint.
 */
#include "workflow/ui/workflow_list_page.h"

#include "app/breakpoints.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "workflow/ui/block_icons.h"
#include "workflow/ui/form_parts.h"
#include "workflow/ui/template_card.h"
#include "workflow/ui/workflow_card_delegate.h"
#include "workflow/ui/workflow_form.h"
#include "workflow/workflow_list_model.h"
#include "workflow/workflow_section_state.h"
#include "workflow/workflow_templates.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>

namespace taktora::workflow {

WorkflowListPage::WorkflowListPage(ShellServices& services, WorkflowListModel& model,
                                   WorkflowSectionState& state, QWidget* parent)
    : QWidget(parent), m_services(services), m_model(model), m_state(state) {
    setObjectName(QStringLiteral("workflowListPage"));
    build();
    // Row heights depend on each workflow's description and block count, so a reset or data change
    // recomputes the list height.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &WorkflowListPage::fitList);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &WorkflowListPage::fitList);
    // A theme change also runs retranslate, because that is where the icons are drawn in theme
    // colours.
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { retranslate(); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    retranslate();
    // Shows whatever panel the state already holds when the page is built.
    sync();
}

// Null whenever the create form is closed; m_form is a QPointer, so it also reads null once the
// form object is gone.
WorkflowForm* WorkflowListPage::createForm() const {
    return m_form;
}

void WorkflowListPage::build() {
    m_icon = new QLabel(this);
    m_title = textLabel(this, "cardTitle", false);
    m_galleryButton = new QPushButton(this);
    m_galleryButton->setObjectName(QStringLiteral("templatesButton"));
    m_createButton = new QPushButton(this);
    m_createButton->setObjectName(QStringLiteral("createWorkflowButton"));
    m_createButton->setProperty("primary", true);
    connect(m_galleryButton, &QPushButton::clicked, this, [this] { m_state.toggleGallery(); });
    connect(m_createButton, &QPushButton::clicked, this, [this] { m_state.toggleCreateForm(); });
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(8);
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->addWidget(m_galleryButton);
    buttons->addWidget(m_createButton);
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(10);
    m_header->addLayout(titleRow, 1);
    m_header->addLayout(buttons);

    m_gallery = new QWidget(this);
    m_gallery->setObjectName(QStringLiteral("templateGallery"));
    auto* gallery = new QVBoxLayout(m_gallery);
    gallery->setContentsMargins(0, 0, 0, 0);
    gallery->setSpacing(8);
    m_gallerySubtitle = textLabel(m_gallery, "muted");
    gallery->addWidget(m_gallerySubtitle);
    m_galleryGrid = new QGridLayout();
    m_galleryGrid->setSpacing(10);
    gallery->addLayout(m_galleryGrid);
    // One card per template, in workflowTemplates() order; retranslate pairs m_cards[i] with
    // workflowTemplates()[i], so the order must not change.
    for (const WorkflowTemplate& t : workflowTemplates()) {
        auto* card = new TemplateCard(m_gallery);
        // The click captures the template id and looks it up again; if findTemplate returns null,
        // nothing is created.
        connect(card, &TemplateCard::clicked, this, [this, id = t.id] {
            if (const WorkflowTemplate* chosen = findTemplate(id))
                m_state.createFromTemplate(*chosen, i18n::Catalog::instance().language());
        });
        m_cards.push_back(card);
    }

    m_formSlot = new QVBoxLayout();
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("workflowList"));
    m_list->setModel(&m_model);
    // The delegate is parented to the list so it is deleted with it; its summary words come from
    // the workflow translation context.
    m_list->setItemDelegate(new WorkflowCardDelegate(
        [this](const QString& key, const QVariantMap& values) {
            return m_services.tr(key, values, QStringLiteral("workflow"));
        },
        m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // Both scrollbars are off because fitList gives the list its full height, and the page around
    // it scrolls instead.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No selection: a click or activation opens the workflow straight away.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->viewport()->setAutoFillBackground(false);
    // Mouse click and keyboard activation both open the row's workflow by its IdRole id.
    const auto open = [this](const QModelIndex& index) {
        m_state.openWorkflow(index.data(WorkflowListModel::IdRole).toLongLong());
    };
    connect(m_list, &QListView::clicked, this, open);
    connect(m_list, &QListView::activated, this, open);

    // The empty-state panel reuses the form panel's object name, so both get the same look.
    auto* empty = new QFrame(this);
    empty->setObjectName(QStringLiteral("workflowPanel"));
    m_empty = empty;
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    m_emptyTitle = textLabel(m_empty, "heading");
    m_emptySubtitle = textLabel(m_empty, "muted");
    for (QLabel* l : {m_emptyTitle, m_emptySubtitle})
        l->setAlignment(Qt::AlignCenter);
    m_emptyGallery = new QPushButton(m_empty);
    m_emptyGallery->setObjectName(QStringLiteral("emptyTemplatesButton"));
    m_emptyCreate = new QPushButton(m_empty);
    m_emptyCreate->setObjectName(QStringLiteral("emptyCreateButton"));
    m_emptyCreate->setProperty("primary", true);
    connect(m_emptyGallery, &QPushButton::clicked, this, [this] { m_state.toggleGallery(); });
    connect(m_emptyCreate, &QPushButton::clicked, this, [this] { m_state.toggleCreateForm(); });
    auto* emptyButtons = new QHBoxLayout();
    emptyButtons->setSpacing(8);
    emptyButtons->addStretch(1);
    emptyButtons->addWidget(m_emptyGallery);
    emptyButtons->addWidget(m_emptyCreate);
    emptyButtons->addStretch(1);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(20, 22, 20, 22);
    emptyLayout->setSpacing(8);
    emptyLayout->addWidget(m_emptyIcon);
    emptyLayout->addWidget(m_emptyTitle);
    emptyLayout->addWidget(m_emptySubtitle);
    emptyLayout->addSpacing(6);
    emptyLayout->addLayout(emptyButtons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(m_header);
    layout->addWidget(m_gallery);
    layout->addLayout(m_formSlot);
    layout->addWidget(m_list);
    layout->addWidget(m_empty);
    // The first arrange runs before the page has a width; width 0 counts as wide, so it starts
    // with the three-column grid.
    arrange();
}

void WorkflowListPage::retranslate() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    const ThemeColors& c = theme::colors();
    // Icons are regenerated here because their colours come from the current theme.
    m_icon->setPixmap(flowIcon(c.accent, 22).pixmap(22, 22));
    m_emptyIcon->setPixmap(flowIcon(c.textMuted, 36).pixmap(36, 36));
    m_title->setText(tr("title"));
    m_galleryButton->setText(tr("templates.title"));
    m_createButton->setText(tr("createWorkflow"));
    m_gallerySubtitle->setText(tr("templates.subtitle"));
    // Texts are matched to cards by index, which relies on the order used in build.
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const WorkflowTemplate& t = workflowTemplates()[i];
        const int count = int(t.blocks.size());
        m_cards[i]->setTexts(templateName(t), templateDescription(t),
                             QString::number(count) + QLatin1Char(' ') +
                                 tr("summary.blocks", {{QStringLiteral("count"), count}}));
    }
    m_list->setAccessibleName(tr("list.label"));
    m_list->setAccessibleDescription(tr("list.open"));
    m_emptyTitle->setText(tr("empty.title"));
    m_emptySubtitle->setText(tr("empty.subtitle"));
    m_emptyGallery->setText(tr("templates.title"));
    m_emptyCreate->setText(tr("empty.action"));
    for (QPushButton* b : {m_galleryButton, m_createButton, m_emptyGallery, m_emptyCreate})
        b->setAccessibleName(b->text());
    // An open create form is retranslated too; a closed one gets its texts when it is next
    // created.
    if (m_form)
        m_form->retranslate();
    m_model.retranslate();
}

void WorkflowListPage::sync() {
    const auto panel = m_state.listPanel();
    m_gallery->setVisible(panel == WorkflowSectionState::ListPanel::Gallery);
    const bool formOpen = panel == WorkflowSectionState::ListPanel::CreateForm;
    // The form is created lazily the first time the state asks for it, then reused while it stays
    // open.
    if (formOpen && !m_form) {
        m_form = new WorkflowForm(m_services, std::nullopt, this);
        connect(m_form, &WorkflowForm::submitted, this,
                [this](const WorkflowHeader& header) { m_state.createWorkflow(header); });
        connect(m_form, &WorkflowForm::cancelled, this, [this] { m_state.closeListPanel(); });
        m_formSlot->addWidget(m_form);
        // The form's controls come after the last template card, or after the create button when
        // there are no templates, and before the list.
        QWidget* before = m_cards.empty() ? static_cast<QWidget*>(m_createButton) : m_cards.back();
        form::placeInTabOrder(before, m_form->tabChain(), m_list);
    } else if (!formOpen && m_form) {
        // Later: the form may be the sender of what closed it.
        m_form->hide();
        m_form->deleteLater();
        // Resetting the pointer lets a fresh form be built the next time the panel opens.
        m_form = nullptr;
    }
    // The empty state follows the section state, while the list follows the model's row count; the
    // two are decided separately.
    m_empty->setVisible(m_state.showsEmptyState());
    m_list->setVisible(m_model.rowCount() > 0);
    fitList();
}

void WorkflowListPage::fitList() {
    // Sums each row's size hint; with no rows the list collapses to height 0.
    int height = 0;
    for (int row = 0; row < m_model.rowCount(); ++row)
        height += m_list->sizeHintForRow(row);
    m_list->setFixedHeight(std::max(0, height));
}

void WorkflowListPage::arrange() {
    // Narrow only for a positive width under kNarrowWidth - 40.
    const bool narrow = width() > 0 && width() < kNarrowWidth - 40;
    // m_narrow starts at -1, which never equals 0 or 1, so the first call always lays out; later
    // calls return early unless the breakpoint is crossed.
    if (int(narrow) == m_narrow)
        return;
    m_narrow = narrow;
    m_header->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const int columns = narrow ? 1 : 3;
    // Cards are removed first so re-adding them does not leave them in their old cells.
    for (TemplateCard* card : m_cards)
        m_galleryGrid->removeWidget(card);
    // Row-major placement: with 3 columns, card 4 lands in row 1, column 1; with 1 column, it
    // lands in row 4.
    for (int i = 0; i < int(m_cards.size()); ++i)
        m_galleryGrid->addWidget(m_cards[size_t(i)], i / columns, i % columns);
}

void WorkflowListPage::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the layout is rechecked against the new width.
    QWidget::resizeEvent(event);
    arrange();
}

} // namespace taktora::workflow
