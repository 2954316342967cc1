#pragma once
#include "store/records.h"

#include <QListView>

namespace taktora {

class NotesModel;

// The notes of the card, drawn by a delegate: page label, card badge, time
// of day, the text with its line breaks and a delete button. The Delete key
// deletes the current note.
class NotesView : public QListView {
    Q_OBJECT
public:
    NotesView(NotesModel* model, QWidget* parent = nullptr);

    // Where a note's delete button is drawn.
    QRect deleteRect(const QModelIndex& index) const;
    QSize sizeHint() const override;
    // The width notes are laid out in; right even before the view was first shown.
    int noteWidth() const;

Q_SIGNALS:
    void deleteRequested(taktora::Id id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace taktora
