#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;

// Saved scenarios: a name field with "Save", then the list newest first;
// "Load" and "Delete" act on the chosen row (Enter on a row loads it).
class ScenarioPanel : public QFrame {
    Q_OBJECT
public:
    ScenarioPanel(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();
    void sync();
    QStandardItemModel* model() const { return m_model; }
    QListView* list() const { return m_list; }

Q_SIGNALS:
    void loaded();

private:
    void save();
    void loadCurrent();
    void deleteCurrent();
    qint64 currentId() const;

    ShellServices& m_services;
    CalcScreen& m_screen;
    QLineEdit* m_name;
    QPushButton* m_save;
    QLabel* m_empty;
    QListView* m_list;
    QStandardItemModel* m_model;
    QPushButton* m_load;
    QPushButton* m_delete;
};

} // namespace taktora::calc
