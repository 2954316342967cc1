/*
 * Shows the methods library as category chips over a list of rows, one per method, with a single
 * detail widget. m_category filters the rows and m_open names the one expanded method.
 * refreshRows() recomputes visibility and moves the detail widget under the open row. The add
 * button writes to a DashboardLayout read from the preferences, reloading it first so it matches
 * what the dashboard stored. retranslate() also sizes the category column and redraws all rows.
 */
#include "analysis/ui/methods_section.h"

#include "analysis/methods_library.h"
#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/chip_button.h"
#include "analysis/ui/method_detail.h"
#include "app/flow_layout.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "store/error.h"

#include <algorithm>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

MethodsSection::MethodsSection(ShellServices& services, QWidget* parent)
    : SectionContent(parent), m_services(services), m_layout(services.preferences()),
      m_category(kAllCategories) {
    setObjectName(QStringLiteral("methodsSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("methodCategories"));
    auto* flow = new FlowLayout(chips, 6, 6);
    m_chipGroup = new QButtonGroup(this);
    // The group unchecks the previous chip when another is checked.
    m_chipGroup->setExclusive(true);
    for (const MethodCategory& c : methodCategories()) {
        auto* chip = new ChipButton(theme::colors().accent, chips);
        chip->setObjectName(QStringLiteral("methodCategoryChip"));
        chip->setProperty("category", c.key);
        chip->setChecked(c.key == m_category);
        flow->addWidget(chip);
        m_chipGroup->addButton(chip);
        m_chips.insert(c.key, chip);
        const QString key = c.key;
        connect(chip, &ChipButton::clicked, this, [this, key] { setCategory(key); });
    }
    layout->addWidget(chips);

    auto* rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("methodRows"));
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    for (const Method& m : methods())
        buildRow(m);
    // Parented to the rows widget but not in m_rows; refreshRows() inserts it where it belongs.
    m_detail = new MethodDetail(services, rows);
    m_detail->hide();
    layout->addWidget(rows);
    layout->addStretch(1);

    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &MethodsSection::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &MethodsSection::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &MethodsSection::retranslate);
    retranslate();
    refreshRows();
}

void MethodsSection::buildRow(const Method& method) {
    Row r;
    // Rows share the rows widget as parent so m_rows can order them with the detail.
    r.row = new QWidget(m_rows->parentWidget());
    r.row->setObjectName(QStringLiteral("methodRow"));
    r.row->setProperty("methodId", method.id);
    auto* h = new QHBoxLayout(r.row);
    h->setContentsMargins(0, 0, 4, 0);
    h->setSpacing(6);
    r.toggle = new QToolButton(r.row);
    r.toggle->setObjectName(QStringLiteral("methodToggle"));
    r.toggle->setCheckable(true);
    r.toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    r.toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    r.toggle->setFocusPolicy(Qt::StrongFocus);
    r.add = new QToolButton(r.row);
    r.add->setObjectName(QStringLiteral("methodAdd"));
    r.add->setFocusPolicy(Qt::StrongFocus);
    r.category = textLabel(r.row, "methodCategory", false);
    r.category->setObjectName(QStringLiteral("methodCategoryLabel"));
    r.category->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(r.toggle, 1);
    h->addWidget(r.add);
    h->addWidget(r.category);
    m_rows->addWidget(r.row);
    const QString id = method.id;
    connect(r.toggle, &QToolButton::clicked, this, [this, id] { toggleMethod(id); });
    connect(r.add, &QToolButton::clicked, this, [this, id] { addToDashboard(id); });
    m_rowOf.insert(id, r);
}

void MethodsSection::setCategory(const QString& category) {
    m_category = category;
    // An unknown key has no chip, so the chip check state is left unchanged.
    if (ChipButton* chip = m_chips.value(category))
        chip->setChecked(true);
    // An open method that the filter hides is closed.
    if (!m_open.isEmpty() && category != kAllCategories && findMethod(m_open)->category != category)
        m_open.clear();
    refreshRows();
}

void MethodsSection::toggleMethod(const QString& id) {
    // Clicking the open method again closes it; any other id replaces the open one.
    m_open = m_open == id ? QString() : id;
    refreshRows();
}

void MethodsSection::addToDashboard(const QString& id) {
    try {
        // Reloaded before the check, so a widget added or removed elsewhere counts and the method
        // is not added twice.
        m_layout.reload();
        if (!isOnDashboard(m_layout, id))
            addMethodToDashboard(m_layout, id);
    } catch (const Error& e) {
        m_services.toast(e.message(), ToastKind::Error);
    }
    // Runs on failure too, so the button reflects whatever is stored.
    refreshAddButton(id);
}

void MethodsSection::showEvent(QShowEvent* event) {
    SectionContent::showEvent(event);
    // The dashboard may have changed its widgets since the section was last shown.
    m_layout.reload();
    for (const Method& m : methods())
        refreshAddButton(m.id);
}

void MethodsSection::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    for (const MethodCategory& c : methodCategories()) {
        ChipButton* chip = m_chips.value(c.key);
        chip->setText(tr(c.labelKey));
        chip->setAccessibleName(tr(c.labelKey));
        chip->updateGeometry();
    }
    // Small capitals; the column is as wide as the widest label so the add buttons line up.
    int widest = 0;
    // Each category label is polished first so its size hint uses the style's font before the
    // widest width is taken.
    for (const Method& m : methods()) {
        const Row& r = m_rowOf[m.id];
        r.toggle->setText(tr(m.nameKey()));
        r.toggle->setAccessibleName(tr(m.nameKey()));
        r.category->setText(tr(m.categoryKey()).toUpper());
        r.category->setAccessibleName(tr(m.categoryKey()));
        r.category->ensurePolished();
        widest = std::max(widest, r.category->sizeHint().width());
        refreshAddButton(m.id);
    }
    for (const Row& r : std::as_const(m_rowOf))
        r.category->setMinimumWidth(widest);
    refreshRows();
}

void MethodsSection::refreshAddButton(const QString& id) {
    const Row& r = m_rowOf[id];
    const Texts tr(m_services, QStringLiteral("session"));
    const bool there = isOnDashboard(m_layout, id);
    const QString text = tr(there ? "methods.alreadyOnDashboard" : "methods.addToDashboard");
    // A method on the dashboard shows a check in the success colour, otherwise a plus in the
    // accent colour.
    r.add->setIcon(there ? icons::icon(QStringLiteral("check"), theme::colors().success, {}, 16)
                         : glyphs::icon(glyphs::Glyph::Plus, theme::colors().accent));
    r.add->setToolTip(text);
    r.add->setAccessibleName(text);
    r.add->setProperty("onDashboard", there);
}

void MethodsSection::refreshRows() {
    const QColor arrow = theme::colors().textMuted;
    const QIcon closed = icons::icon(QStringLiteral("chevron-right"), arrow, {}, 16);
    const QIcon open = icons::icon(QStringLiteral("chevron-down"), arrow, {}, 16);
    for (const Method& m : methods()) {
        const Row& r = m_rowOf[m.id];
        r.row->setVisible(m_category == kAllCategories || m.category == m_category);
        const bool isOpen = m.id == m_open;
        r.toggle->setChecked(isOpen);
        r.toggle->setIcon(isOpen ? open : closed);
        setStyleFlag(r.row, "open", isOpen);
    }
    // Taken out first so it is never left under a row that is no longer open.
    m_rows->removeWidget(m_detail);
    if (m_open.isEmpty()) {
        m_detail->hide();
        return;
    }
    m_detail->showMethod(*findMethod(m_open));
    // Inserted at the index after the open row, e.g. row at 4 puts the detail at 5.
    m_rows->insertWidget(m_rows->indexOf(m_rowOf[m_open].row) + 1, m_detail);
    m_detail->show();
}

} // namespace taktora::analysis
