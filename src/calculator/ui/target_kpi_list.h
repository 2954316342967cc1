#pragma once
#include <QFrame>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;

// "Target KPIs": one row per entry with its KPI, value, unit, lock and
// remove button; below, the KPIs not yet listed and "Add KPI".
class TargetKpiList : public QFrame {
    Q_OBJECT
public:
    TargetKpiList(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();
    void sync();

private:
    struct Row {
        QComboBox* key;
        QLineEdit* value;
        QLabel* unit;
        QPushButton* lock;
        QPushButton* remove;
    };
    void rebuild(int count);

    ShellServices& m_services;
    CalcScreen& m_screen;
    QLabel* m_title;
    QGridLayout* m_grid;
    std::vector<Row> m_rows;
    QWidget* m_addRow;
    QComboBox* m_addKey;
    QPushButton* m_add;
};

} // namespace taktora::calc
