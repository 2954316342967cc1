/*
 * Declares the investment tab widget. It holds references to the shell services and to the
 * CalcScreen it reads and writes, plus pointers to child widgets its constructor creates. Item
 * rows are kept as name, amount and remove-button triples in m_rows. After each sync(), m_rows
 * holds one triple per investment in the screen's state.
 */
#pragma once
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;
class NumberField;

// Cost inputs, employee reduction, investment items and the result:
// amortisation, net savings after a year and return on investment.
class InvestTab : public QWidget {
    Q_OBJECT
public:
    InvestTab(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();
    void sync();

private:
    struct ItemRow {
        QLineEdit* name;
        QLineEdit* amount;
        QPushButton* remove;
    };
    void rebuildItems(int count);

    ShellServices& m_services;
    CalcScreen& m_screen;
    QLabel* m_costsTitle;
    NumberField* m_fields[3];
    QLabel* m_reduction;
    QLabel* m_personnelSaving;
    QLabel* m_timeSaving;
    QLabel* m_totalSaving;
    QLabel* m_itemsTitle;
    QLabel* m_nameHead;
    QLabel* m_amountHead;
    QGridLayout* m_items;
    // Entry i edits investment i. rebuildItems() replaces the whole vector, together with its
    // widgets.
    std::vector<ItemRow> m_rows;
    QPushButton* m_add;
    QLabel* m_resultTitle;
    QLabel* m_resultNames[4];
    QLabel* m_resultValues[4];
    QLabel* m_targetLabel;
    QLabel* m_noSavings;
};

} // namespace taktora::calc
