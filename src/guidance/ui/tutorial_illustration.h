#pragma once
#include "guidance/tutorial_slides.h"

#include <QStringList>
#include <QWidget>

namespace taktora {

// The drawing of a tutorial slide: the KATA cycle, the coaching questions,
// sample cycle times, current and target bars, the waste types or a shield.
// Its texts are also its accessible name.
class TutorialIllustration : public QWidget {
    Q_OBJECT
public:
    explicit TutorialIllustration(QWidget* parent = nullptr);

    // `admin` picks the domain's wording of the texts.
    void setKind(guidance::Illustration kind, bool admin);
    guidance::Illustration kind() const { return m_kind; }
    // The texts drawn, in reading order.
    const QStringList& texts() const { return m_texts; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCycle(QPainter& p);
    void paintQuestions(QPainter& p);
    void paintStopwatch(QPainter& p);
    void paintBars(QPainter& p);
    void paintWaste(QPainter& p);
    void paintShield(QPainter& p);

    guidance::Illustration m_kind = guidance::Illustration::None;
    QStringList m_texts;
    std::vector<QColor> m_wasteColors;
};

} // namespace taktora
