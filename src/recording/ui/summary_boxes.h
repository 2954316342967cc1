#pragma once
#include "recording/summary_figures.h"

#include <functional>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace taktora {

// The three boxes under the table: all recordings, savings potential and
// process cost. Side by side, stacked on narrow widths.
class SummaryBoxes : public QWidget {
    Q_OBJECT
public:
    using Translate = std::function<QString(const char* key, const QVariantMap& values)>;

    explicit SummaryBoxes(Translate translate, QWidget* parent = nullptr);

    void setFigures(const SummaryFigures& figures);
    void retranslate();

    // For tests and the recording view: the texts as shown.
    QString allRecordingsSavingsText() const;
    QString allRecordingsFastestText() const;
    QString savingsText() const;        // "--" or the savings in seconds
    QString savingsPercentText() const; // empty while "--"
    QString savingsMoneyText() const;   // per cycle
    QString savingsAnnualText() const;  // per year, with "/ year"
    QString processCostText() const;    // "--" or the cost per cycle
    QString processAnnualText() const;  // empty while "--"
    bool isStacked() const { return m_stacked; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* makeBox(QLabel*& heading, QLabel*& caption);
    void showFigures();
    void setStacked(bool stacked);

    Translate m_tr;
    SummaryFigures m_figures;
    // The boxes live in an inner widget outside any layout: a figure that
    // changes its text re-lays out the boxes, and the page only when the
    // boxes' height changes (not on every tap).
    QWidget* m_inner = nullptr;
    QBoxLayout* m_layout = nullptr;
    bool m_stacked = false;

    QLabel* m_allHeading = nullptr;
    QLabel* m_allCaption = nullptr; // the savings line of all recordings
    QLabel* m_allValue = nullptr;
    QLabel* m_allValueCaption = nullptr;

    QLabel* m_savingsHeading = nullptr;
    QLabel* m_savingsCaption = nullptr;
    QLabel* m_savingsValue = nullptr;
    QLabel* m_savingsPercent = nullptr;
    QLabel* m_savingsMoney = nullptr;
    QLabel* m_savingsAnnual = nullptr;

    QLabel* m_costHeading = nullptr;
    QLabel* m_costCaption = nullptr;
    QLabel* m_costValue = nullptr;
    QLabel* m_costAnnual = nullptr;
};

} // namespace taktora
