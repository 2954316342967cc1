#pragma once
#include "app/services.h"
#include "store/records.h"

#include <QPointer>
#include <QWidget>

class QTimer;
class QToolButton;

namespace taktora {

namespace exchange {
class AutosaveService;
}

// The automatic save of one session in the page header: the "Autosave"
// button while the session has no folder, else an indicator of the last
// save (colour and symbol by status, the time beside it on wide layouts).
// Either one opens the folder chooser; a chosen folder is saved to about
// 1.5 s later.
class AutosaveSection : public QWidget {
    Q_OBJECT
public:
    AutosaveSection(ShellServices& services, exchange::AutosaveService& autosave, Id sessionId,
                    QWidget* parent = nullptr);

    void chooseFolder();
    void retranslate();

Q_SIGNALS:
    // The control switched between button and indicator, or its text changed.
    void widthMayHaveChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void applyIcon();

    ShellServices& m_services;
    const Texts m_tr;
    exchange::AutosaveService& m_autosave;
    Id m_id;
    QToolButton* m_setup = nullptr;
    QToolButton* m_indicator = nullptr;
    QTimer* m_pulse = nullptr;
    bool m_pulseDim = false;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace taktora
