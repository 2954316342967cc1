#pragma once
#include <functional>
#include <QWidget>
#include <vector>

class QLabel;

namespace taktora {

// How the money figures come about: typical values for an employee and for
// a machine, and the three formulas.
class SummaryCalcGuide : public QWidget {
    Q_OBJECT
public:
    using Translate = std::function<QString(const char* key)>;

    explicit SummaryCalcGuide(Translate translate, QWidget* parent = nullptr);
    void retranslate();

private:
    struct Group {
        const char* heading;
        std::vector<const char*> lines;
        QLabel* headingLabel = nullptr;
        std::vector<QLabel*> lineLabels;
    };
    Translate m_tr;
    std::vector<Group> m_groups;
};

} // namespace taktora
