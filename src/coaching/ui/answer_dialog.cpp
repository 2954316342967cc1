/*
 * Shows one stored answer in a panel that swaps between a read view and an edit view in place. The
 * constructor builds both views and hides the editor, and isEditing reads the editor's visibility.
 * showState derives which buttons show, and whether Save is enabled, from that visibility, from
 * m_saving and from whether the text differs from m_answer. save hands the text to the supplied
 * Saver and closes only when the Saver returns. done gives focus back to the widget that had it
 * when the dialog was created.
 */
#include "coaching/ui/answer_dialog.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"
#include "store/reflection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kPanelWidth = 560;
constexpr int kEditorLines = 8;
} // namespace

AnswerDialog::AnswerDialog(ShellServices& services, QWidget* host, const QString& title, const QString& date,
                           const QString& answer, Saver save)
    : BackdropDialog(host, kPanelWidth), m_services(services), m_answer(answer), m_saver(std::move(save)),
      m_returnFocus(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("answerDialog"));
    const Texts tr(services, QStringLiteral("coaching"));
    setWindowTitle(title);
    setAccessibleName(title);

    m_title = textLabel(content(), "cardTitle");
    m_title->setText(title);
    m_close = new QToolButton(content());
    m_close->setObjectName(QStringLiteral("iconButton"));
    m_close->setIcon(
        icons::icon(QStringLiteral("close"), theme::colors().textMuted, theme::colors().text, 18));
    m_close->setAccessibleName(tr("modal.closeAriaLabel"));
    m_close->setToolTip(m_close->accessibleName());
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    m_date = textLabel(content(), "muted");
    m_date->setText(date);

    // A blank or whitespace-only answer shows the muted no-input text instead. Any other answer is
    // shown as given, untrimmed.
    m_body = textLabel(content(), answer.trimmed().isEmpty() ? "muted" : "body");
    m_body->setText(answer.trimmed().isEmpty() ? tr("modal.noInput") : answer);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_editor = new QPlainTextEdit(content());
    m_editor->setObjectName(QStringLiteral("answerEditor"));
    m_editor->setAccessibleName(tr("modal.editorAria", {{QStringLiteral("label"), title}}));
    // Tab moves focus out of the editor instead of inserting a tab character.
    m_editor->setTabChangesFocus(true);
    // Leaves room for eight lines of the editor's font plus 16 pixels.
    m_editor->setMinimumHeight(m_editor->fontMetrics().lineSpacing() * kEditorLines + 16);
    // Each change first cuts the text to the limit, then re-evaluates Save against the stored
    // answer.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        limitEditor();
        showState();
    });

    m_edit = new QPushButton(tr("modal.edit"), content());
    m_cancel = new QPushButton(tr("modal.cancel"), content());
    m_save = new QPushButton(content());
    m_save->setProperty("primary", true);
    // No button becomes the default when it gets focus, so Enter does not press Edit, Cancel or
    // Save.
    for (QPushButton* b : {m_edit, m_cancel, m_save})
        b->setAutoDefault(false);
    connect(m_edit, &QPushButton::clicked, this, &AnswerDialog::startEditing);
    connect(m_cancel, &QPushButton::clicked, this, &AnswerDialog::cancelEditing);
    connect(m_save, &QPushButton::clicked, this, &AnswerDialog::save);

    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(m_date);
    layout->addSpacing(4);
    layout->addWidget(m_body);
    layout->addWidget(m_editor);
    layout->addLayout(buttons);
    // The editor starts hidden, so the dialog opens in the read view and isEditing is false.
    m_editor->hide();
    showState();
}

AnswerDialog::~AnswerDialog() = default;

bool AnswerDialog::isEditing() const {
    return !m_editor->isHidden();
}

void AnswerDialog::startEditing() {
    // Each time editing starts, the editor is loaded with the stored answer, so text typed before
    // a cancel is dropped.
    m_editor->setPlainText(m_answer);
    m_editor->moveCursor(QTextCursor::End);
    m_editor->show();
    m_body->hide();
    showState();
    placePanel();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void AnswerDialog::cancelEditing() {
    m_editor->hide();
    m_body->show();
    showState();
    placePanel();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void AnswerDialog::limitEditor() {
    const QString text = m_editor->toPlainText();
    if (text.size() <= kAnswerLimit)
        return;
    // Blocks textChanged so that resetting the text does not re-enter this handler; the calling
    // lambda still runs showState afterwards. A paste that overshoots the limit by 10 characters
    // keeps only the first kAnswerLimit characters and leaves the cursor at the end.
    QSignalBlocker block(m_editor);
    m_editor->setPlainText(text.left(kAnswerLimit));
    m_editor->moveCursor(QTextCursor::End);
}

void AnswerDialog::showState() {
    const Texts tr(m_services, QStringLiteral("coaching"));
    const bool editing = isEditing();
    m_edit->setVisible(!editing);
    m_cancel->setVisible(editing);
    m_save->setVisible(editing);
    m_save->setText(m_saving ? tr("modal.saving") : tr("modal.save"));
    m_save->setAccessibleName(m_save->text());
    // Save stays disabled while saving, in the read view, and while the edited text equals the
    // stored answer.
    m_save->setEnabled(!m_saving && editing && m_editor->toPlainText() != m_answer);
    m_cancel->setEnabled(!m_saving);
}

void AnswerDialog::save() {
    // Ignores repeat presses during a save, presses in the read view and unchanged text.
    if (m_saving || !isEditing() || m_editor->toPlainText() == m_answer)
        return;
    // Set before the Saver runs, so that Save and Cancel are disabled and Save shows the saving
    // label meanwhile.
    m_saving = true;
    showState();
    const QString text = m_editor->toPlainText();
    try {
        m_saver(text);
    } catch (const std::exception& e) {
        // On failure the edited text stays in the editor, the buttons are enabled again and a
        // toast carries the exception's message.
        m_saving = false;
        showState();
        m_services.toast(Texts(m_services, QStringLiteral("coaching"))(
                             "modal.saveFailed", {{QStringLiteral("error"), QString::fromUtf8(e.what())}}),
                         ToastKind::Error);
        m_editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_saving = false;
    accept();
}

void AnswerDialog::done(int result) {
    // The QPointer is null if the earlier widget has been destroyed, so focus only goes back to a
    // widget that still exists.
    QPointer<QWidget> back = m_returnFocus;
    BackdropDialog::done(result);
    if (back)
        back->setFocus(Qt::OtherFocusReason);
}

} // namespace taktora
