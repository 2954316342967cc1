#pragma once
#include "calculator/calc_figures.h"

#include <QFrame>
#include <vector>

class QLabel;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcBar;

// "Result Preview": customer takt, OEE and throughput time of one side.
class ResultPreviewView : public QFrame {
    Q_OBJECT
public:
    ResultPreviewView(ShellServices& services, QWidget* parent = nullptr);
    void retranslate();
    void show(const ResultPreview& preview);

private:
    ShellServices& m_services;
    QLabel* m_title;
    QLabel* m_names[3];
    QLabel* m_values[3];
};

// "Savings Potential": an amount, its note and the cost of a sick-rate point.
class SavingsBoxView : public QFrame {
    Q_OBJECT
public:
    SavingsBoxView(ShellServices& services, QWidget* parent = nullptr);
    void retranslate();
    void show(const SavingsBox& box);

private:
    ShellServices& m_services;
    SavingsBox m_box;
    QLabel* m_title;
    QLabel* m_amount;
    QLabel* m_note;
    QLabel* m_sick;
};

// "Current → Target Comparison": takt, OEE and throughput with bars.
class ComparisonBarsView : public QFrame {
    Q_OBJECT
public:
    ComparisonBarsView(ShellServices& services, QWidget* parent = nullptr);
    void retranslate();
    void show(const std::vector<ComparisonBar>& bars);

private:
    ShellServices& m_services;
    std::vector<ComparisonBar> m_bars;
    QLabel* m_title;
    QLabel* m_labels[3];
    QLabel* m_values[3];
    CalcBar* m_barViews[3];
};

} // namespace taktora::calc
