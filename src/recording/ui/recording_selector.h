#pragma once
#include "recording/statistics.h"

#include <functional>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

class QFrame;
class QVBoxLayout;

namespace taktora {

// A button naming the displayed recording; it opens a list of the archived
// recordings (each with a rename button) and, last, the current recording.
// The list lies over the window as part of it (not a separate popup window),
// so its entries are reached by assistive technology like any other control.
class RecordingSelector : public QPushButton {
    Q_OBJECT
public:
    explicit RecordingSelector(QWidget* parent = nullptr);
    ~RecordingSelector() override;

    // Names of archives 0..A-1 and the texts of the list.
    struct Texts {
        QString currentRecording;
        QString renameTitle;
        std::function<QString(const QString& name)> renameLabel;
    };
    void setArchives(const QStringList& names, const Texts& texts);
    void setLabel(const QString& label);

    void openList();
    void closeList();
    bool isListOpen() const;
    QFrame* list() const { return m_popup; }

Q_SIGNALS:
    // kCurrentRecording for the current recording.
    void recordingChosen(int archive);
    void renameRequested(int archive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildList();
    void placeList();

    QStringList m_names;
    Texts m_texts;
    QPointer<QFrame> m_popup;
    QVBoxLayout* m_popupLayout = nullptr;
};

} // namespace taktora
