#pragma once
#include <QFrame>

class QLabel;
class QListView;
class QStandardItemModel;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;

// "Select a recording to link:": every recording newest first; choosing one
// (click or Enter) links it.
class RecordingPicker : public QFrame {
    Q_OBJECT
public:
    RecordingPicker(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();
    // Reads the recordings afresh.
    void sync();
    QStandardItemModel* model() const { return m_model; }
    QListView* list() const { return m_list; }

Q_SIGNALS:
    void chosen();

private:
    ShellServices& m_services;
    CalcScreen& m_screen;
    QLabel* m_hint;
    QLabel* m_empty;
    QListView* m_list;
    QStandardItemModel* m_model;
};

} // namespace taktora::calc
