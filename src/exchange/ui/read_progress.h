#pragma once
#include "exchange/exchange_format.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QTimer;
class QWidget;

namespace taktora {

// Shows how far a long read (restore, import) has come, per mille. The file
// is read on a worker thread while the window keeps running (a restore
// stores there too); an import's records are then stored in one transaction
// on this thread, during which the bar is painted between batches without
// letting any event through.
class ReadProgress {
public:
    // The window appears over `parent`'s window when the read takes longer
    // than a moment; without a parent there is none. `observer` is told every
    // value (done, 1000), only rising.
    ReadProgress(QWidget* parent, const QString& title, const QString& label,
                 exchange::Progress observer = {});
    ~ReadProgress();
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    // Per mille of the whole work.
    void setValue(int perMille);
    // What to hand to the storing step: its progress fills [from, 1000].
    // The window shows at once when it had been shown for the reading.
    exchange::Progress storing(int from);
    // Closes the window.
    void finish();

    QDialog* window() const { return m_window; }

private:
    void show();

    QPointer<QDialog> m_window;
    QPointer<QProgressBar> m_bar;
    QPointer<QTimer> m_showTimer;
    exchange::Progress m_observer;
    int m_value = -1;
    bool m_wasShown = false;
};

} // namespace taktora
