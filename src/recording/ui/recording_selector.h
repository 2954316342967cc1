#pragma once
#include <functional>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>

class QFrame;
class QVBoxLayout;

namespace taktora {

// A button naming the displayed recording; it opens a list of the archived
// recordings (each with a rename button) and, last, the current recording.
class RecordingSelector : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kCurrent = -1;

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
    // kCurrent for the current recording.
    void recordingChosen(int archive);
    void renameRequested(int archive);

private:
    void rebuildList();

    QStringList m_names;
    Texts m_texts;
    QFrame* m_popup = nullptr;
    QVBoxLayout* m_popupLayout = nullptr;
    // The press that closes the list by a click on this button must not open it again.
    QElapsedTimer m_closed;
};

} // namespace taktora
