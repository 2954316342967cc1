#pragma once
#include <QListView>

namespace taktora {

class TemplatePickerModel;

// The picker's rows: group headers across the full width, templates as cards
// in two columns where there is room. Grows with its rows instead of scrolling,
// so the page around it scrolls.
class TemplateListView : public QListView {
    Q_OBJECT
public:
    explicit TemplateListView(TemplatePickerModel& model, QWidget* parent = nullptr);

    // Header: open or close the group; template: choose it.
    void activateRow(int row);
    // The delete button of a user template's card, in viewport coordinates.
    QRect deleteRect(const QModelIndex& index) const;
    bool twoColumns() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void templateActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    TemplatePickerModel& m_model;
    int m_lastWidth = -1;
};

} // namespace taktora
