/*
 * A drop-down button. setOptions, setCurrent and setPrefix each store their value and call
 * rebuild, which refills the menu from the stored options and sets the button's text and
 * accessible name. A menu choice goes through setCurrent before picked is emitted, so listeners
 * already see the new current key. Choosing the current key, or an action with no key, emits
 * nothing.
 */
#include "analysis/ui/option_picker.h"

#include <QKeyEvent>
#include <QMenu>

namespace taktora::analysis {

OptionPicker::OptionPicker(const QString& prefix, QWidget* parent)
    : QPushButton(parent), m_prefix(prefix), m_menu(new QMenu(this)) {
    setMenu(m_menu);
    // The arrow sits centred at the right edge, clear of the text.
    setObjectName(QStringLiteral("optionPicker"));
    // Each action carries its option's key in its data, set by rebuild.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) {
        const QString key = action->data().toString();
        if (key.isEmpty() || key == m_current)
            return;
        setCurrent(key);
        Q_EMIT picked(key);
    });
}

void OptionPicker::setPrefix(const QString& prefix) {
    m_prefix = prefix;
    rebuild();
}

void OptionPicker::setOptions(std::vector<Option> options) {
    m_options = std::move(options);
    rebuild();
}

void OptionPicker::setCurrent(const QString& key) {
    m_current = key;
    rebuild();
}

void OptionPicker::keyPressEvent(QKeyEvent* event) {
    // Other keys, Space and Enter included, keep QPushButton's own handling.
    if (event->key() == Qt::Key_Down) {
        showMenu();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void OptionPicker::rebuild() {
    m_menu->clear();
    QString group;
    // When no option has the current key, the button shows the raw key itself.
    QString label = m_current;
    for (const auto& o : m_options) {
        // A heading is added only where the group changes to a non-empty one. Options of a group
        // should therefore be adjacent: groups A, B, A get three headings.
        if (o.group != group && !o.group.isEmpty())
            m_menu->addSection(o.group);
        group = o.group;
        QAction* a = m_menu->addAction(o.label);
        a->setData(o.key);
        a->setEnabled(o.enabled);
        a->setCheckable(true);
        a->setChecked(o.key == m_current);
        if (o.key == m_current)
            label = o.label;
    }
    // Example: prefix "Sort" and label "Name" give "Sort: Name"; an empty prefix gives just
    // "Name".
    const QString text = m_prefix.isEmpty() ? label : m_prefix + QStringLiteral(": ") + label;
    setText(text);
    setAccessibleName(text);
}

} // namespace taktora::analysis
