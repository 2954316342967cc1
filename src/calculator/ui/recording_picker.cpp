/*
 * Shows the screen's picker rows as a two-line list, one line for the process name and one for the
 * detail, and links the chosen recording through CalcScreen::link. Each item carries its recording
 * id under a custom role. sync rebuilds the model from scratch and marks the linked row in bold
 * with a check icon. An empty-state label replaces the list when there are no rows.
 */
#include "calculator/ui/recording_picker.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "calculator/calc_screen.h"
#include "recording/ui/session_style.h"

#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
// Item data role holding the recording id; UserRole + 1 keeps it clear of Qt's built-in roles.
constexpr int kIdRole = Qt::UserRole + 1;
} // namespace

RecordingPicker::RecordingPicker(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QFrame(parent), m_services(services), m_screen(screen) {
    setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    m_hint = textLabel(this, "strong");
    m_empty = textLabel(this, "muted");
    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("recordingPickerList"));
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMaximumHeight(220);
    layout->addWidget(m_hint);
    layout->addWidget(m_empty);
    layout->addWidget(m_list);
    // Shared by keyboard activation and mouse clicks; an invalid index does nothing, otherwise the
    // screen links that id and chosen() follows.
    const auto choose = [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        m_screen.link(index.data(kIdRole).toLongLong());
        Q_EMIT chosen();
    };
    connect(m_list, &QListView::activated, this, choose);
    connect(m_list, &QListView::clicked, this, choose);
    retranslate();
}

void RecordingPicker::retranslate() {
    const Texts tr(m_services, kNs);
    m_hint->setText(tr("calc.sessionPickerHint"));
    m_empty->setText(tr("calc.noSessions"));
    m_list->setAccessibleName(tr("calc.sessionPickerHint"));
}

void RecordingPicker::sync() {
    // The model is cleared and refilled on every sync, so no old item or selection survives.
    m_model->clear();
    // Stays 0 when no row is linked, so the first row becomes current; if several rows are linked,
    // the last one wins.
    int linkedRow = 0;
    for (const PickerRow& row : m_screen.pickerRows()) {
        auto* item = new QStandardItem(row.processName + QStringLiteral("\n") + row.detail);
        item->setData(QVariant::fromValue(qint64(row.id)), kIdRole);
        item->setData(QString(row.processName + QStringLiteral(", ") + row.detail), Qt::AccessibleTextRole);
        if (row.linked) {
            // Read before appendRow, so it is this item's future index, e.g. 2 when two rows were
            // already added.
            linkedRow = m_model->rowCount();
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setIcon(icons::icon(QStringLiteral("check"), theme::colors().accent));
        }
        m_model->appendRow(item);
    }
    const bool any = m_model->rowCount() > 0;
    m_empty->setVisible(!any);
    m_list->setVisible(any);
    // Making the linked row current keeps keyboard focus and Enter on it.
    if (any)
        m_list->setCurrentIndex(m_model->index(linkedRow, 0));
}

} // namespace taktora::calc
