/*
 * Base for legal pages. Subclasses build their text from top to bottom with the add* helpers; each
 * helper creates a label in a centered, scrollable column and records its catalog key in
 * m_entries. On a language change, retranslate() reloads every recorded label from its key,
 * renames the scroll area after the title, then calls retranslateExtra() for widgets the helpers
 * did not create. Passing a layout as into places a label in that layout instead of the main
 * column.
 */
#include "guidance/ui/legal_page.h"

#include "app/services.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace taktora {

LegalPage::LegalPage(ShellServices& services, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(objectName);
    const CentredColumn column = centredColumn(this, QStringLiteral("legalContent"), kColumnWidth);
    // Arrow and page keys scroll the text once the column has focus.
    column.scroll->setFocusPolicy(Qt::StrongFocus);
    column.scroll->setObjectName(QStringLiteral("legalScroll"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(column.scroll);
    m_scroll = column.scroll;
    m_content = column.content;
    m_column = column.layout;
    m_column->setContentsMargins(20, 20, 20, 32);
    m_column->setSpacing(8);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &LegalPage::retranslate);
}

QString LegalPage::text(const QString& key) const {
    return m_services.tr(key);
}

QLabel* LegalPage::addLabel(const QString& key, const char* role, const QString& objectName,
                            QVBoxLayout* into) {
    QVBoxLayout* layout = into ? into : m_column;
    auto* label = textLabel(m_content, role);
    label->setObjectName(objectName);
    layout->addWidget(label);
    // Recording the key is what lets retranslate() set this label again; a label added any other
    // way keeps the text of the old language.
    m_entries.push_back({label, key});
    label->setText(text(key));
    label->setAccessibleName(label->text());
    return label;
}

QLabel* LegalPage::addTitle(const QString& key) {
    m_title = addLabel(key, "title", QStringLiteral("legalTitle"), nullptr);
    // The scrolling column takes focus for the keyboard: it is named like the page.
    m_scroll->setAccessibleName(m_title->text());
    return m_title;
}

QLabel* LegalPage::addDateLine(const QString& key) {
    QLabel* label = addLabel(key, "muted", QStringLiteral("legalDate"), nullptr);
    // Eight pixels after the date line set it apart from the first section; addHeading adds its
    // own 12 on top of that.
    m_column->addSpacing(8);
    return label;
}

QLabel* LegalPage::addHeading(const QString& key, QVBoxLayout* into) {
    QVBoxLayout* layout = into ? into : m_column;
    // A heading that opens its layout gets no gap; any later heading gets 12 pixels above it.
    if (layout->count() > 0)
        layout->addSpacing(12);
    return addLabel(key, "cardTitle", QStringLiteral("legalHeading"), into);
}

QLabel* LegalPage::addSubheading(const QString& key, QVBoxLayout* into) {
    (into ? into : m_column)->addSpacing(4);
    return addLabel(key, "heading", QStringLiteral("legalSubheading"), into);
}

QLabel* LegalPage::addText(const QString& key, QVBoxLayout* into) {
    QLabel* label = addLabel(key, "", QStringLiteral("legalText"), into);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* LegalPage::addListItem(const QString& key, QVBoxLayout* into) {
    // The dash hangs left of the item, so wrapped lines stay indented.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(8);
    auto* dash = textLabel(m_content, "muted", false);
    dash->setText(QStringLiteral("–"));
    dash->setAlignment(Qt::AlignTop);
    row->addWidget(dash, 0, Qt::AlignTop);
    auto* items = new QVBoxLayout;
    items->setContentsMargins(0, 0, 0, 0);
    row->addLayout(items, 1);
    (into ? into : m_column)->addLayout(row);
    // The text goes into the inner column that sits beside the dash, so wrapped lines stay
    // indented.
    QLabel* label = addText(key, items);
    // Replaces the legalText name that addText gave the label.
    label->setObjectName(QStringLiteral("legalListItem"));
    return label;
}

QLabel* LegalPage::addNote(const QString& key, QVBoxLayout* into) {
    return addLabel(key, "hint", QStringLiteral("legalNote"), into);
}

void LegalPage::addSection(const QString& prefix, QVBoxLayout* into) {
    addHeading(prefix + QStringLiteral("Title"), into);
    addText(prefix + QStringLiteral("Text"), into);
}

void LegalPage::retranslate() {
    for (const Entry& e : m_entries) {
        e.label->setText(text(e.key));
        e.label->setAccessibleName(e.label->text());
    }
    // m_title stays null until addTitle runs, so a page without a title leaves the scroll area's
    // name unchanged.
    if (m_title)
        m_scroll->setAccessibleName(m_title->text());
    retranslateExtra();
}

} // namespace taktora
