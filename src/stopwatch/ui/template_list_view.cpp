#include "stopwatch/ui/template_list_view.h"

#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/template_card_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace taktora {
namespace {
// Below this width the cards stack in one column.
constexpr int kTwoColumnWidth = 520;
} // namespace

TemplateListView::TemplateListView(TemplatePickerModel& model, QWidget* parent)
    : QListView(parent), m_model(model) {
    setObjectName(QStringLiteral("templatePickerList"));
    setModel(&model);
    setItemDelegate(new TemplateCardDelegate(this));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        if (!currentIndex().isValid() && m_model.rowCount() > 0)
            setCurrentIndex(m_model.index(0));
        updateGeometry();
    });
    if (model.rowCount() > 0)
        setCurrentIndex(model.index(0));
}

bool TemplateListView::twoColumns() const {
    return viewport()->width() >= kTwoColumnWidth;
}

void TemplateListView::activateRow(int row) {
    if (row < 0 || row >= m_model.rowCount())
        return;
    const QModelIndex index = m_model.index(row);
    if (index.data(TemplatePickerModel::IsHeaderRole).toBool()) {
        const auto category = TemplateCategory(index.data(TemplatePickerModel::CategoryRole).toInt());
        m_model.toggleGroup(row);
        // The header keeps the focus across the rebuild.
        setCurrentIndex(m_model.index(m_model.headerRow(category)));
        return;
    }
    Q_EMIT templateActivated(row);
}

QRect TemplateListView::deleteRect(const QModelIndex& index) const {
    if (!index.data(TemplatePickerModel::DeletableRole).toBool())
        return {};
    return TemplateCardDelegate::deleteRect(visualRect(index));
}

void TemplateListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current.isValid()) {
            activateRow(current.row());
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (current.data(TemplatePickerModel::DeletableRole).toBool()) {
            const int row = current.row();
            m_model.deleteAt(row);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void TemplateListView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onDelete = index.isValid() && deleteRect(index).contains(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    if (onDelete)
        m_model.deleteAt(index.row());
    else
        activateRow(index.row());
}

void TemplateListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        // Card widths follow the view's width.
        scheduleDelayedItemsLayout();
        updateGeometry();
    }
}

void TemplateListView::updateGeometries() {
    QListView::updateGeometries();
    updateGeometry();
}

QSize TemplateListView::sizeHint() const {
    return {QListView::sizeHint().width(), contentsSize().height() + 2 * frameWidth() + spacing()};
}

QSize TemplateListView::minimumSizeHint() const {
    return {160, sizeHint().height()};
}

} // namespace taktora
