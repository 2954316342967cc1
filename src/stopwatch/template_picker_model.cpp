/*
 * Flattens the offered templates into one list of rows: a header for each non-empty group in
 * kGroupOrder, followed by that group's templates unless it is collapsed. Store updates from the
 * live query, language changes and toggled groups all go through rebuild, which resets the whole
 * model. Template rows point into m_templates, which rebuild replaces together with m_rows.
 * Deletions go to the database and appear only after the live query reports them.
 */
#include "stopwatch/template_picker_model.h"

#include "i18n/catalog.h"
#include "store/database.h"

#include <QRegularExpression>

namespace taktora {
namespace {

constexpr TemplateCategory kGroupOrder[] = {TemplateCategory::Production, TemplateCategory::Administration,
                                            TemplateCategory::It, TemplateCategory::General,
                                            TemplateCategory::User};

// Looks keys up in the recording namespace of the shared catalog, with optional placeholder
// values.
QString text(const QString& key, const QVariantMap& values = {}) {
    return i18n::Catalog::instance().t(key, values, QStringLiteral("recording"));
}

} // namespace

TemplatePickerModel::TemplatePickerModel(Database& db, QObject* parent)
    : QAbstractListModel(parent), m_db(db), m_user(watchStepTemplates(db)) {
    // Store changes rebuild the rows; query failures are passed on through the model's own failed
    // signal.
    connect(m_user.get(), &LiveQueryBase::updated, this, &TemplatePickerModel::rebuild);
    connect(m_user.get(), &LiveQueryBase::failed, this, &TemplatePickerModel::failed);
    rebuild();
}

TemplatePickerModel::~TemplatePickerModel() = default;

void TemplatePickerModel::retranslate() {
    rebuild();
}

void TemplatePickerModel::rebuild() {
    beginResetModel();
    // m_templates is replaced before any row is made, because rows keep raw pointers into it. The
    // old rows are dropped in the same reset.
    m_templates = offeredTemplates([](const QString& key) { return text(key); }, m_user->result());
    m_rows.clear();
    for (TemplateCategory category : kGroupOrder) {
        std::vector<const OfferedTemplate*> members;
        for (const OfferedTemplate& t : m_templates)
            if (t.category == category)
                members.push_back(&t);
        // Groups without templates get no header, so headerRow returns -1 for them.
        if (members.empty())
            continue;
        m_rows.push_back({category, int(members.size()), nullptr});
        // A collapsed group keeps its header and count but adds no template rows. For example,
        // three general templates collapsed give one header row with count 3.
        if (m_collapsed.count(category))
            continue;
        for (const OfferedTemplate* t : members)
            m_rows.push_back({category, 0, t});
    }
    endResetModel();
}

int TemplatePickerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TemplatePickerModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    const OfferedTemplate* t = row.offered;
    switch (role) {
    case Qt::DisplayRole:
        return t ? t->name : text(categoryKey(row.category));
    case Qt::AccessibleTextRole:
        if (!t)
            return QStringLiteral("%1 (%2)").arg(text(categoryKey(row.category))).arg(row.count);
        // Parts with no non-whitespace character, such as a user template's empty subtitle, are
        // filtered out before joining.
        return QStringList{t->name, t->subtitle,
                           text(QStringLiteral("templatePicker.stepsCount"),
                                {{QStringLiteral("count"), int(t->steps.size())}})}
            .filter(QRegularExpression(QStringLiteral("\\S")))
            .join(QStringLiteral(", "));
    case IsHeaderRole:
        return t == nullptr;
    case CategoryRole:
        return int(row.category);
    // Template rows exist only in open groups, so this is true on every template row.
    case ExpandedRole:
        return !m_collapsed.count(row.category);
    case CountRole:
        return t ? QVariant() : QVariant(row.count);
    case SubtitleRole:
        return t ? QVariant(t->subtitle) : QVariant();
    case StepCountRole:
        return t ? QVariant(text(QStringLiteral("templatePicker.stepsCount"),
                                 {{QStringLiteral("count"), int(t->steps.size())}}))
                 : QVariant();
    case TemplateIdRole:
        return t ? QVariant(qint64(t->id)) : QVariant();
    case DeletableRole:
        return t && !t->isBuiltIn();
    case DeleteLabelRole:
    case Qt::AccessibleDescriptionRole:
        if (t && !t->isBuiltIn())
            return text(QStringLiteral("templatePicker.deleteAria"), {{QStringLiteral("name"), t->name}});
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> TemplatePickerModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IsHeaderRole, "isHeader");
    names.insert(CategoryRole, "category");
    names.insert(ExpandedRole, "expanded");
    names.insert(CountRole, "count");
    names.insert(SubtitleRole, "subtitle");
    names.insert(StepCountRole, "stepCount");
    names.insert(TemplateIdRole, "templateId");
    names.insert(DeletableRole, "deletable");
    names.insert(DeleteLabelRole, "deleteLabel");
    return names;
}

// Template rows and out-of-range rows are ignored. When erase removes nothing, the group was open,
// so it is closed instead. The collapsed set survives rebuilds and language changes.
void TemplatePickerModel::toggleGroup(int row) {
    if (row < 0 || row >= rowCount() || m_rows[size_t(row)].offered)
        return;
    const TemplateCategory category = m_rows[size_t(row)].category;
    if (!m_collapsed.erase(category))
        m_collapsed.insert(category);
    rebuild();
}

const OfferedTemplate* TemplatePickerModel::templateAt(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    return m_rows[size_t(row)].offered;
}

// The rows are not changed here; they change only when m_user emits updated. A database error is
// reported through failed instead of reaching the caller.
void TemplatePickerModel::deleteAt(int row) {
    const OfferedTemplate* t = templateAt(row);
    if (!t || t->isBuiltIn())
        return;
    try {
        deleteStepTemplate(m_db, t->id);
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
    }
}

int TemplatePickerModel::headerRow(TemplateCategory category) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i].offered && m_rows[i].category == category)
            return int(i);
    return -1;
}

// True only while the user has at least one saved template, since an empty group gets no header.
bool TemplatePickerModel::hasUserGroup() const {
    return headerRow(TemplateCategory::User) >= 0;
}

} // namespace taktora
