/*
 * Builds the inline form that adds or edits one block and keeps a BlockDraft in step with every
 * control. The constructor creates the fields, fills them from the draft, wires each edit to write
 * straight into `m_draft`, and then brings the type buttons, texts, measured time and figure
 * checks up to date. Type buttons are laid out four or two to a row, depending on the form's
 * width, and re-laid out whenever it is resized. Submit and Enter in the name field both go
 * through `submit()`, which emits `submitted` only when the draft passes its own check. Cancel and
 * the close button emit `cancelled`.
 */
#include "workflow/ui/block_form.h"

#include "app/services.h"
#include "recording/ui/session_style.h"
#include "store/workflow_ops.h"
#include "workflow/block_types.h"
#include "workflow/session_choice_model.h"
#include "workflow/ui/block_icons.h"
#include "workflow/ui/form_parts.h"
#include "workflow/workflow_document.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

namespace taktora::workflow {
namespace {
// Below this width the type buttons go two to a row.
constexpr int kTwoColumnsBelow = 560;
} // namespace

BlockForm::BlockForm(const ShellServices& services, WorkflowDocument& document, BlockDraft draft,
                     QWidget* parent)
    : QFrame(parent), m_services(services), m_doc(document), m_draft(std::move(draft)) {
    // Every control and every connection below writes into `m_draft`, which the initializer list
    // has already filled, so each field can take its starting text from it.
    setObjectName(QStringLiteral("blockForm"));
    m_title = textLabel(this, "heading", false);
    m_close = form::closeButton(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("blockName"));
    m_name->setMaxLength(kBlockNameLimit);
    m_name->setText(m_draft.name);
    m_nameLabel = form::fieldLabel(this, m_name);
    m_custom = new QLineEdit(this);
    m_custom->setObjectName(QStringLiteral("blockCustomTypeName"));
    m_custom->setMaxLength(kCustomTypeNameLimit);
    m_custom->setText(m_draft.customTypeName);
    m_customLabel = form::fieldLabel(this, m_custom);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("blockNotes"));
    // The notes field is limited to two lines and to `kBlockNotesLimit`, so no other code here has
    // to check their length.
    form::limitLines(m_notes, 2, kBlockNotesLimit);
    m_notes->setPlainText(m_draft.notes);
    m_notesLabel = form::fieldLabel(this, m_notes);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("blockCancel"));
    m_submit = new QPushButton(this);
    m_submit->setObjectName(QStringLiteral("blockSubmit"));
    m_submit->setProperty("primary", true);

    auto* head = new QHBoxLayout();
    head->addWidget(m_title, 1);
    head->addWidget(m_close);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    layout->addLayout(head);
    // The build helpers fill the type buttons, figure edits, session combo and waste chips that
    // `tabChain()` and `retranslate()` read, so they must run before either of those is called.
    layout->addWidget(buildTypes());
    layout->addWidget(m_customLabel);
    layout->addWidget(m_custom);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(4);
    layout->addWidget(buildNumbers());
    layout->addSpacing(4);
    layout->addWidget(buildSession());
    layout->addSpacing(4);
    layout->addWidget(buildWaste());
    layout->addWidget(m_notesLabel);
    layout->addWidget(m_notes);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Only the name change re-enables or disables submit; custom type and notes edits just update
    // the draft.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.name = text;
        updateSubmit();
    });
    // Enter in the name field also reaches `submit()`, even while the submit button is disabled,
    // so `submit()` repeats the check itself.
    connect(m_name, &QLineEdit::returnPressed, this, &BlockForm::submit);
    connect(m_custom, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_draft.customTypeName = text; });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_draft.notes = m_notes->toPlainText(); });
    connect(m_submit, &QPushButton::clicked, this, &BlockForm::submit);
    connect(m_cancel, &QPushButton::clicked, this, &BlockForm::cancelled);
    connect(m_close, &QToolButton::clicked, this, &BlockForm::cancelled);
    // If the document's linked sessions change while the form is open, the measured time and its
    // apply button are refreshed.
    connect(&m_doc, &WorkflowDocument::linkedSessionsChanged, this, &BlockForm::updateActualTime);

    // The chain is read here, once the build helpers have filled every list it draws from.
    form::placeInTabOrder(nullptr, tabChain(), nullptr);
    // This checks the draft's type button and shows the custom name row only for the custom type.
    chooseType(m_draft.type);
    // All visible text is set here rather than while building, so one later call to
    // `retranslate()` can switch the language.
    retranslate();
    updateActualTime();
    checkNumbers();
    // A zero-delay timer sets the focus only after control returns to the event loop, by which
    // time the form has been placed and shown; setting it at once in the constructor could be
    // lost.
    QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
}

BlockForm::~BlockForm() = default;

// The order is the visual order from top to bottom: types, custom name, name, the figures in grid
// order, session, apply, chips, notes, then the bottom buttons and the close button last.
QList<QWidget*> BlockForm::tabChain() const {
    QList<QWidget*> chain;
    for (QPushButton* b : m_typeButtons)
        chain << b;
    chain << m_custom << m_name;
    for (QLineEdit* e : m_numbers)
        chain << e;
    chain << m_session << m_apply;
    for (QPushButton* chip : m_chips)
        chain << chip;
    chain << m_notes << m_cancel << m_submit << m_close;
    return chain;
}

QWidget* BlockForm::buildTypes() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_typeLabel = textLabel(box, "muted", false);
    layout->addWidget(m_typeLabel);
    m_typeGrid = new QGridLayout();
    m_typeGrid->setSpacing(6);
    layout->addLayout(m_typeGrid);
    // With an exclusive group, checking one type button unchecks the others, so only one type is
    // ever shown as chosen.
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (const BlockType& t : blockTypes()) {
        auto* b = new QPushButton(box);
        b->setObjectName(QStringLiteral("blockType_") + t.key);
        b->setCheckable(true);
        b->setIcon(blockIcon(t.key, t.color));
        b->setProperty("blockType", t.key);
        group->addButton(b);
        // Each button stores its key in the "blockType" property; `chooseType()` and
        // `retranslate()` read it back from there.
        connect(b, &QPushButton::clicked, this, [this, key = t.key] { chooseType(key); });
        m_typeButtons.push_back(b);
    }
    arrangeTypes();
    return box;
}

// A width of 0, which is what the form has before it is shown, gives four columns. Only a shown
// form narrower than 560 px gets two. For example, at 500 px wide the button at index 5 goes to
// row 2, column 1, while with four columns it sits at row 1, column 1.
void BlockForm::arrangeTypes() {
    const int columns = width() > 0 && width() < kTwoColumnsBelow ? 2 : 4;
    // `m_typeColumns` starts at 0, so the first call always lays the buttons out; after that they
    // are only moved when the column count actually changes.
    if (columns == m_typeColumns)
        return;
    m_typeColumns = columns;
    for (QPushButton* b : m_typeButtons)
        m_typeGrid->removeWidget(b);
    for (int i = 0; i < int(m_typeButtons.size()); ++i)
        m_typeGrid->addWidget(m_typeButtons[size_t(i)], i / columns, i % columns);
}

void BlockForm::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrangeTypes();
}

void BlockForm::chooseType(const QString& type) {
    // The stored key is the one `blockType()` returns for the given string, and the buttons are
    // checked against that key rather than against the raw argument.
    m_draft.type = blockType(type).key;
    for (QPushButton* b : m_typeButtons)
        b->setChecked(b->property("blockType").toString() == m_draft.type);
    const bool custom = m_draft.type == QLatin1String("custom");
    m_customLabel->setVisible(custom);
    m_custom->setVisible(custom);
}

void BlockForm::retranslate() {
    // There are two lookup scopes: workflow texts for this form and common texts for the shared
    // Cancel and Save labels.
    const Texts tr(m_services, QStringLiteral("workflow"));
    const Texts common(m_services, QStringLiteral("common"));
    m_title->setText(tr(m_draft.isEdit() ? "block.editBlock" : "block.addBlock"));
    form::setCloseLabel(m_close, common("actions.cancel"));
    m_typeLabel->setText(tr("block.type"));
    for (QPushButton* b : m_typeButtons) {
        b->setText(tr(blockTypeLabelKey(b->property("blockType").toString())));
        b->setAccessibleName(b->text());
        b->setAccessibleDescription(tr("block.type"));
    }
    m_customLabel->setText(tr("block.customTypeName"));
    m_custom->setAccessibleName(tr("block.customTypeName"));
    m_nameLabel->setText(tr("block.name"));
    m_name->setAccessibleName(tr("block.name"));
    for (int i = 0; i < kBlockNumberCount; ++i) {
        const BlockNumber field = BlockNumber(i);
        m_numberLabels[size_t(i)]->setText(tr(numberLabelKey(field)));
        m_numbers[size_t(i)]->setAccessibleName(tr(numberLabelKey(field)));
    }
    m_sessionLabel->setText(tr("block.linkSession"));
    m_session->setAccessibleName(tr("block.linkSession"));
    m_sessions->setNoSessionText(tr("block.noSession"));
    m_apply->setText(tr("block.applySessionTime"));
    m_apply->setAccessibleName(m_apply->text());
    m_wasteLabel->setText(tr("block.mudaTypes"));
    for (QPushButton* chip : m_chips) {
        chip->setText(form::wasteLabel(m_services, chip->property("waste").toString()));
        chip->setAccessibleName(chip->text());
        chip->setAccessibleDescription(tr("block.mudaTypes"));
    }
    m_notesLabel->setText(tr("block.notes"));
    m_notes->setAccessibleName(tr("block.notes"));
    m_cancel->setText(common("actions.cancel"));
    // An edit shows Save and a new block shows the add label, both taken from `isEdit()` on the
    // draft.
    m_submit->setText(m_draft.isEdit() ? common("actions.save") : tr("block.addBlock"));
    for (QPushButton* b : {m_cancel, m_submit})
        b->setAccessibleName(b->text());
    // The measured-time line and the error tooltips also contain translated text, so they are
    // rebuilt here as well.
    updateActualTime();
    checkNumbers();
}

void BlockForm::submit() {
    // Rechecking first refreshes the invalid flags and the submit button before the draft is
    // judged, so a silent return still leaves each bad field marked.
    checkNumbers();
    if (!m_draft.canSubmit())
        return;
    Q_EMIT submitted(m_draft);
}

} // namespace taktora::workflow
