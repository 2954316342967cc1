#pragma once
#include "recording/recorder.h"

#include <functional>
#include <QAbstractTableModel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QTableView;
class QToolButton;

namespace taktora {

// Cycles of the recorder's last report, highest first: a coloured dot and
// the number, each step's duration, the total.
class CycleResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContent(const CyclesReport& report, int cyclesShown, const QStringList& stepNames);
    void setTexts(const QString& cycleColumn, const QString& totalColumn);
    // Step names are cut to their column here; the header would clip them.
    void setHeaderFit(std::function<QString(int section, const QString& text)> fit) {
        m_fit = std::move(fit);
    }
    void headerResized(int section) { Q_EMIT headerDataChanged(Qt::Horizontal, section, section); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int cycleOfRow(int row) const { return m_rows - 1 - row; }
    // The cell of the running step, invalid while nothing is being recorded.
    QModelIndex runningCell() const;

private:
    enum class Kind { Completed, Recording, Pending };
    Kind kindOf(int cycle) const;

    CyclesReport m_report;
    QStringList m_names;
    int m_rows = 0;
    int m_steps = 0;
    int m_best = -1;
    QString m_cycleColumn;
    QString m_totalColumn;
    std::function<QString(int, const QString&)> m_fit;
};

// The collapsible "Cycle Results" block of the recording view.
class CycleResultsSection : public QWidget {
    Q_OBJECT
public:
    explicit CycleResultsSection(QWidget* parent = nullptr);

    void setContent(const CyclesReport& report, int cyclesShown, const QStringList& stepNames);
    void retranslate(const QString& heading, const QString& cycleColumn, const QString& totalColumn);
    bool isOpen() const;
    int cyclesShown() const { return m_cyclesShown; }
    const QStringList& stepNames() const { return m_names; }
    void setOpen(bool open);

    QTableView* table() const { return m_table; }
    CycleResultsModel* model() const { return m_model; }
    QToolButton* toggle() const { return m_toggle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    void fitHeight();
    void restyle();

    QToolButton* m_toggle = nullptr;
    QTableView* m_table = nullptr;
    CycleResultsModel* m_model = nullptr;
    QTimer m_pulse;
    int m_cyclesShown = 0;
    QStringList m_names;
};

} // namespace taktora
