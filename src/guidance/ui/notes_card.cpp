/*
 * Builds the notes card: a title row with a close button, the page label, a note field with a live
 * counter and save button, and the saved notes below. Each edit runs edited(), which cuts overflow
 * and keeps the counter and save button current. Save emits saveRequested only for non-blank text,
 * and the owner answers with clearDraft() and showSaved(). setNotes() fills the model the list
 * view shows, and the view's delete requests leave as the card's own signal.
 */
#include "guidance/ui/notes_card.h"

#include "app/icons.h"
#include "app/theme.h"
#include "guidance/ui/notes_model.h"
#include "guidance/ui/notes_view.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kEditorLines = 3;
constexpr int kSavedMs = 1500;
} // namespace

NotesCard::NotesCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("notesCard"));
    m_title = textLabel(this, "heading", false);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("iconButton"));
    connect(m_close, &QToolButton::clicked, this, &NotesCard::closeRequested);
    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close);
    m_page = textLabel(this, "muted");

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("noteEdit"));
    m_editor->setTabChangesFocus(true);
    // Three line spacings plus 16 pixels: with a line spacing of 18 the field is 70 pixels high,
    // and longer notes scroll inside it.
    m_editor->setFixedHeight(m_editor->fontMetrics().lineSpacing() * kEditorLines + 16);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &NotesCard::edited);
    m_counter = textLabel(this, "hint", false);
    m_save = new QPushButton(this);
    m_save->setProperty("primary", true);
    m_save->setAutoDefault(false);
    // The draft goes out untrimmed; only the blank check trims it.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!draft().trimmed().isEmpty())
            Q_EMIT saveRequested(draft());
    });
    m_saved = textLabel(this, "done", false);
    m_saved->hide();
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_counter, 1);
    actions->addWidget(m_saved);
    actions->addWidget(m_save);

    m_model = new NotesModel(this);
    m_view = new NotesView(m_model, this);
    connect(m_view, &NotesView::deleteRequested, this, &NotesCard::deleteRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_page);
    layout->addWidget(m_editor);
    layout->addLayout(actions);
    layout->addWidget(m_view);
    // Fills in all texts; edited() then sets the counter and disables save while the field is
    // empty.
    retranslate();
    edited();
}

void NotesCard::setPageLabel(const QString& label) {
    m_page->setText(label);
}

void NotesCard::setNotes(std::vector<SessionNote> notes) {
    m_model->setNotes(std::move(notes));
    // With no notes the list is hidden; updateGeometry lets the layout ask again for the list's
    // height.
    m_view->setVisible(m_model->rowCount() > 0);
    m_view->updateGeometry();
}

QString NotesCard::draft() const {
    return m_editor->toPlainText();
}

void NotesCard::clearDraft() {
    m_editor->clear();
}

void NotesCard::edited() {
    const QString text = m_editor->toPlainText();
    if (text.size() > kNoteLimit) {
        // Input beyond the limit is cut off, also when pasted.
        const int position = std::min(m_editor->textCursor().position(), kNoteLimit);
        // Keeps setPlainText from calling edited() again through textChanged.
        QSignalBlocker block(m_editor);
        QString kept = text.left(kNoteLimit);
        // A cut right after a high surrogate would leave half a pair, so that unit goes too and
        // the text ends at kNoteLimit - 1.
        if (kept.back().isHighSurrogate())
            kept.chop(1);
        m_editor->setPlainText(kept);
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(position);
        m_editor->setTextCursor(cursor);
    }
    // Sizes are counted in UTF-16 units, so a character outside the basic plane counts as two.
    const int length = int(m_editor->toPlainText().size());
    m_counter->setText(QStringLiteral("%1/%2").arg(length).arg(kNoteLimit));
    m_counter->setAccessibleName(
        i18n::tr(QStringLiteral("notes.charCount"),
                 {{QStringLiteral("count"), length}, {QStringLiteral("limit"), kNoteLimit}}));
    m_save->setEnabled(!m_editor->toPlainText().trimmed().isEmpty());
}

void NotesCard::showSaved() {
    // A timer from an earlier call sees a newer generation and does nothing, so two quick saves
    // show the label until kSavedMs after the second one.
    const int generation = ++m_savedGeneration;
    m_save->hide();
    m_saved->show();
    QTimer::singleShot(kSavedMs, this, [this, generation] {
        if (generation != m_savedGeneration)
            return;
        // If the label held focus, focus goes to the editor rather than to wherever Qt moves it
        // from a hidden widget.
        const bool hadFocus = m_saved->hasFocus();
        m_saved->hide();
        m_save->show();
        if (hadFocus)
            m_editor->setFocus(Qt::OtherFocusReason);
    });
}

bool NotesCard::isShowingSaved() const {
    // isHidden reflects only this label's own state, so the answer holds while the card is hidden
    // too.
    return !m_saved->isHidden();
}

void NotesCard::retranslate() {
    m_title->setText(i18n::tr(QStringLiteral("notes.title")));
    setAccessibleName(m_title->text());
    const QString close = i18n::tr(QStringLiteral("notes.close"));
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
    m_close->setIcon(
        icons::icon(QStringLiteral("close"), theme::colors().textMuted, theme::colors().text, 16));
    m_editor->setPlaceholderText(i18n::tr(QStringLiteral("notes.placeholder")));
    m_editor->setAccessibleName(i18n::tr(QStringLiteral("notes.fieldLabel")));
    m_save->setText(i18n::tr(QStringLiteral("notes.save")));
    m_save->setAccessibleName(m_save->text());
    m_saved->setText(i18n::tr(QStringLiteral("notes.saved")));
    m_view->setAccessibleName(i18n::tr(QStringLiteral("notes.listLabel")));
    m_view->setAccessibleDescription(i18n::tr(QStringLiteral("notes.listHint")));
    // Refreshes the counter's accessible name in the new language.
    edited();
}

void NotesCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace taktora
