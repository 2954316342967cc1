#pragma once
#include "store/records.h"

#include <QListView>

namespace taktora {

class HistoryModel;
class ShellServices;

// The history cards, drawn by a delegate: as tall as its cards (the page
// scrolls, not the list). A press on a card or Enter edits its entry; its
// "Delete" or the Delete key asks to delete it.
class HistoryView : public QListView {
    Q_OBJECT
public:
    HistoryView(const ShellServices& services, HistoryModel* model, QWidget* parent = nullptr);

    // Where a card's delete button is drawn.
    QRect deleteRect(const QModelIndex& index) const;

Q_SIGNALS:
    void editRequested(taktora::Id id);
    void deleteRequested(taktora::Id id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitHeight();
};

} // namespace taktora
