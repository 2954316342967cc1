/*
 * Edits the fixed coaching KPIs, the custom KPIs and the entry of a new custom KPI. Fields emit
 * parsed values on textEdited, so values written by the program are not sent back. showMetrics
 * writes values from a CoachingForm into the fields. It rebuilds the custom rows when the
 * definitions change and relabels when the domain changes. The domain button and the add row only
 * emit; what is shown changes on the next showMetrics call.
 */
#include "coaching/ui/metric_block.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/number_format.h"
#include "recording/ui/session_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

using coaching::CustomKpiDef;

namespace {
const QString kNs = QStringLiteral("coaching");

QLineEdit* numberField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("metricField"));
    e->setPlaceholderText(QStringLiteral("--"));
    e->setAlignment(Qt::AlignRight);
    // Accepts partial numbers while typing: an optional minus, digits and one '.' or ','. For
    // example "", "-", "12," and ".5" pass, while "1.2.3" and "1e3" are rejected.
    static const QRegularExpression typed(QStringLiteral("^-?[0-9]*([.,][0-9]*)?$"));
    e->setValidator(new QRegularExpressionValidator(typed, e));
    return e;
}

// Both the signals and showValue use this, so a field's text is read the same way in both
// directions.
std::optional<double> parsed(const QString& text) {
    return numbers::parseNumber(text, numbers::NumberKind::Decimal);
}

bool decimalComma() {
    // Only German uses a decimal comma; every other language formats with a point.
    return i18n::Catalog::instance().language() == QLatin1String("de");
}
} // namespace

MetricBlock::MetricBlock(ShellServices& services, QWidget* parent) : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("metricBlock"));
    m_title = textLabel(this, "heading", false);
    m_optional = textLabel(this, "muted", false);
    m_domain = new QPushButton(this);
    m_domain->setObjectName(QStringLiteral("domainButton"));
    connect(m_domain, &QPushButton::clicked, this, &MetricBlock::domainToggled);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_title);
    head->addWidget(m_optional);
    head->addStretch(1);
    head->addWidget(m_domain);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (CoachingKpi kpi : kCoachingKpis) {
        const int i = int(kpi);
        QLabel* label = textLabel(this, "body", false);
        QLineEdit* edit = numberField(this);
        QLabel* unit = textLabel(this, "muted", false);
        unit->setText(coaching::kpiUnit(kpi));
        unit->setMinimumWidth(28);
        connect(edit, &QLineEdit::textEdited, this,
                [this, kpi](const QString& text) { Q_EMIT kpiChanged(kpi, parsed(text)); });
        auto* line = new QHBoxLayout;
        line->addWidget(edit, 1);
        line->addWidget(unit);
        // Two KPIs share each pair of grid rows, with the label above its field. Index i goes to
        // column i % 2 and rows (i / 2) × 2 and one below; KPI 3 lands in column 1, label row 2
        // and field row 3.
        grid->addWidget(label, (i / 2) * 2, i % 2);
        grid->addLayout(line, (i / 2) * 2 + 1, i % 2);
        m_labels[size_t(i)] = label;
        m_fields[size_t(i)] = edit;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    m_customTitle = textLabel(this, "heading", false);
    m_customGrid = new QGridLayout;
    m_customGrid->setHorizontalSpacing(10);
    m_customGrid->setVerticalSpacing(6);
    m_customGrid->setColumnStretch(1, 1);

    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("linkButton"));
    connect(m_add, &QToolButton::clicked, this, &MetricBlock::openAddRow);

    m_addRow = new QWidget(this);
    m_nameLabel = textLabel(m_addRow, "body", false);
    m_unitLabel = textLabel(m_addRow, "body", false);
    m_name = new QLineEdit(m_addRow);
    m_name->setMaxLength(kCustomKpiNameLimit);
    m_unit = new QLineEdit(m_addRow);
    m_unit->setMaxLength(kCustomKpiUnitLimit);
    m_unit->setMaximumWidth(110);
    m_ok = new QPushButton(m_addRow);
    m_ok->setProperty("primary", true);
    m_closeAdd = new QToolButton(m_addRow);
    m_closeAdd->setObjectName(QStringLiteral("iconButton"));
    // A blank or whitespace-only name emits nothing; the unit may be empty. The fields are cleared
    // only by closeAddRow.
    auto submit = [this] {
        if (!m_name->text().trimmed().isEmpty())
            Q_EMIT customAdded(m_name->text(), m_unit->text());
    };
    connect(m_ok, &QPushButton::clicked, this, submit);
    connect(m_name, &QLineEdit::returnPressed, this, submit);
    connect(m_unit, &QLineEdit::returnPressed, this, submit);
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_ok->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_closeAdd, &QToolButton::clicked, this, &MetricBlock::closeAddRow);
    auto* addGrid = new QGridLayout(m_addRow);
    addGrid->setContentsMargins(0, 0, 0, 0);
    addGrid->setHorizontalSpacing(8);
    addGrid->setVerticalSpacing(2);
    addGrid->addWidget(m_nameLabel, 0, 0);
    addGrid->addWidget(m_unitLabel, 0, 1);
    addGrid->addWidget(m_name, 1, 0);
    addGrid->addWidget(m_unit, 1, 1);
    addGrid->addWidget(m_ok, 1, 2);
    addGrid->addWidget(m_closeAdd, 1, 3);
    addGrid->setColumnStretch(0, 1);
    m_addRow->hide();
    m_ok->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addLayout(grid);
    layout->addWidget(m_customTitle);
    layout->addLayout(m_customGrid);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addWidget(m_addRow);
    retranslate();
}

void MetricBlock::openAddRow() {
    m_addRow->show();
    m_add->hide();
    // Focus moves to the name field so typing can start at once.
    m_name->setFocus(Qt::OtherFocusReason);
}

void MetricBlock::closeAddRow() {
    m_name->clear();
    m_unit->clear();
    m_addRow->hide();
    m_add->show();
}

QLineEdit* MetricBlock::customField(const QString& name) const {
    for (const CustomRow& r : m_custom)
        if (r.name == name)
            return r.edit;
    return nullptr;
}

QToolButton* MetricBlock::removeButton(const QString& name) const {
    for (const CustomRow& r : m_custom)
        if (r.name == name)
            return r.remove;
    return nullptr;
}

void MetricBlock::showValue(QLineEdit* edit, std::optional<double> value, bool comma) {
    // Text being typed ("12," or "-") stays while it means the same value.
    if (parsed(edit->text()) == value && (edit->hasFocus() || value || edit->text().isEmpty()))
        return;
    edit->setText(value ? coaching::formatKpiValue(*value, comma) : QString());
}

// Old widgets are hidden at once but deleted later. This can run from a remove button's own click,
// and deleting that button right away would destroy it while its handler is still running.
void MetricBlock::rebuildCustom(const std::vector<CustomKpiDef>& defs) {
    for (CustomRow& r : m_custom) {
        for (QWidget* w : {static_cast<QWidget*>(r.label), static_cast<QWidget*>(r.edit),
                           static_cast<QWidget*>(r.remove)}) {
            w->hide();
            w->deleteLater();
        }
    }
    m_custom.clear();
    const Texts tr(m_services, kNs);
    const ThemeColors& c = theme::colors();
    int row = 0;
    for (const CustomKpiDef& d : defs) {
        QLabel* label = textLabel(this, "body", false);
        label->setText(QStringLiteral("%1 (%2)").arg(d.name, d.unit));
        QLineEdit* edit = numberField(this);
        edit->setAccessibleName(
            tr("page.kpiFieldAria", {{QStringLiteral("label"), d.name}, {QStringLiteral("unit"), d.unit}}));
        auto* remove = new QToolButton(this);
        remove->setObjectName(QStringLiteral("iconButton"));
        remove->setIcon(icons::icon(QStringLiteral("trash"), c.textMuted, c.error, 16));
        remove->setToolTip(tr("page.kpiRemove"));
        remove->setAccessibleName(tr("page.kpiRemoveNamed", {{QStringLiteral("name"), d.name}}));
        // Rows are found by name in the lambdas and in customField and removeButton. With
        // duplicate names, the lookups return the first match.
        const QString name = d.name;
        connect(edit, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { Q_EMIT customValueChanged(name, parsed(text)); });
        connect(remove, &QToolButton::clicked, this, [this, name] { Q_EMIT customRemoved(name); });
        m_customGrid->addWidget(label, row, 0);
        m_customGrid->addWidget(edit, row, 1);
        m_customGrid->addWidget(remove, row, 2);
        m_custom.push_back({name, label, edit, remove});
        ++row;
    }
}

void MetricBlock::showMetrics(coaching::CoachingDomain domain, const std::vector<CustomKpiDef>& defs,
                              const coaching::CoachingForm& form) {
    // Compared before m_shownDomain is updated; retranslate below reads the new domain.
    const bool relabel = domain != m_shownDomain;
    m_shownDomain = domain;
    // When the definitions are unchanged the existing widgets stay, keeping focus and any
    // half-typed text.
    if (defs != m_shownDefs || m_custom.size() != defs.size()) {
        m_shownDefs = defs;
        rebuildCustom(defs);
    }
    if (relabel)
        retranslate();
    const bool comma = decimalComma();
    for (CoachingKpi kpi : kCoachingKpis)
        showValue(m_fields[size_t(kpi)], form.kpi(kpi), comma);
    for (const CustomRow& r : m_custom)
        showValue(r.edit, form.customValue(r.name), comma);
    // The custom heading is hidden while there are no custom KPIs.
    m_customTitle->setVisible(!m_custom.empty());
}

void MetricBlock::retranslate() {
    const Texts tr(m_services, kNs);
    m_title->setText(tr("page.kpiTitle"));
    m_optional->setText(tr("page.kpiOptional"));
    // Any domain other than Administration is labelled as production.
    const bool admin = m_shownDomain == coaching::CoachingDomain::Administration;
    m_domain->setText(admin ? tr("page.domainAdministration") : tr("page.domainProduction"));
    m_domain->setAccessibleName(tr("page.kpiDomain", {{QStringLiteral("domain"), m_domain->text()}}));
    for (CoachingKpi kpi : kCoachingKpis) {
        const QString label = tr(coaching::kpiLabelKey(kpi, m_shownDomain));
        m_labels[size_t(kpi)]->setText(label);
        m_fields[size_t(kpi)]->setAccessibleName(
            tr("page.kpiFieldAria",
               {{QStringLiteral("label"), label}, {QStringLiteral("unit"), coaching::kpiUnit(kpi)}}));
    }
    m_customTitle->setText(tr("page.kpiCustomTitle"));
    m_add->setText(tr("page.kpiAddCustom"));
    m_add->setAccessibleName(tr("page.kpiAddAria"));
    m_nameLabel->setText(tr("page.kpiNameLabel"));
    m_unitLabel->setText(tr("page.kpiUnitLabel"));
    m_name->setPlaceholderText(tr("page.kpiNamePlaceholder"));
    m_name->setAccessibleName(tr("page.kpiNameLabel"));
    m_unit->setPlaceholderText(tr("page.kpiUnitPlaceholder"));
    m_unit->setAccessibleName(tr("page.kpiUnitLabel"));
    m_ok->setText(tr("page.kpiAdd"));
    m_ok->setAccessibleName(tr("page.kpiAddAria"));
    // The close icon is rebuilt here so it picks up the current theme colours.
    m_closeAdd->setIcon(
        icons::icon(QStringLiteral("close"), theme::colors().textMuted, theme::colors().text, 16));
    m_closeAdd->setAccessibleName(tr("page.kpiCloseAdd"));
    m_closeAdd->setToolTip(m_closeAdd->accessibleName());
}

} // namespace taktora
