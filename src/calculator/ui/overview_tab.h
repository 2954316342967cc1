/*
 * Declares the overview tab widget, which holds references to the shell services and the
 * calculator screen and keeps raw pointers to the cards, labels, grids, pickers and chart it lays
 * out. The public retranslate, sync and setNarrow calls, plus the chart type, metric and inversion
 * setters, are its entry points. The private build and sync helpers each cover one section: the
 * KPI table, chart, tiles, balancing and investment cards.
 */
#pragma once
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}
namespace taktora::analysis {
class ChartView;
class OptionPicker;
} // namespace taktora::analysis

namespace taktora::calc {

class CalcBar;
class CalcScreen;

// Current and target condition side by side: target statement, disruption
// share, KPI table, savings tiles, chart, line balancing, investment cards.
class OverviewTab : public QWidget {
    Q_OBJECT
public:
    OverviewTab(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();
    void sync();
    void setNarrow(bool narrow);

    // Returns the stored type string, which starts as "radar" until setChartType changes it.
    QString chartType() const { return m_chartType; }
    void setChartType(const QString& type);
    void setChartMetric(int metric);
    void setInverted(bool inverted);

private:
    // One KPI table row: a name label, the ist and ziel value labels and a bar.
    struct KpiRowView {
        QLabel* label;
        QLabel* ist;
        QLabel* ziel;
        CalcBar* bar;
    };
    // A tile is a box widget with its own label and value, used both for savings tiles and for
    // investment cards.
    struct Tile {
        QWidget* box;
        QLabel* label;
        QLabel* value;
    };
    void buildKpiTable(QVBoxLayout* layout);
    void buildChart(QVBoxLayout* layout);
    void syncTiles();
    void syncChart();
    void syncBalancing();
    void syncInvestment();
    void placeKpiRows();

    ShellServices& m_services;
    CalcScreen& m_screen;
    bool m_narrow = false;
    QString m_chartType = QStringLiteral("radar");
    int m_metric = -1;
    bool m_inverted = false;

    QWidget* m_targetCard;
    QLabel* m_targetCaption;
    QLabel* m_targetDeadline;
    QLabel* m_targetText;
    QWidget* m_disruptionCard;
    QLabel* m_disruptionLabel;
    QLabel* m_disruptionValue;
    CalcBar* m_disruptionBar;
    // Three header labels for the KPI table columns.
    QLabel* m_kpiHead[3];
    QGridLayout* m_kpiGrid;
    // Row views in table order, positioned into m_kpiGrid by placeKpiRows.
    std::vector<KpiRowView> m_kpiRows;
    QLabel* m_tilesTitle;
    QLabel* m_tilesSub;
    QGridLayout* m_tilesGrid;
    std::vector<Tile> m_tiles;
    QLabel* m_tilesNote;
    QLabel* m_chartTitle;
    analysis::OptionPicker* m_typePicker;
    analysis::OptionPicker* m_metricPicker;
    QToolButton* m_invert;
    analysis::ChartView* m_chart;
    QLabel* m_balanceTitle;
    QLabel* m_balanceLegend;
    QWidget* m_balanceRows;
    QGridLayout* m_balanceGrid;
    QLabel* m_investTitle;
    QGridLayout* m_investGrid;
    std::vector<Tile> m_investCards;
};

} // namespace taktora::calc
