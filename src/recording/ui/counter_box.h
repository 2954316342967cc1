#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace taktora {

// A titled number with "−" and "+" beside it: the recording view's step and
// cycle counters next to "GO".
class CounterBox : public QWidget {
    Q_OBJECT
public:
    explicit CounterBox(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Labels for assistive technology of the two buttons.
    void setButtonLabels(const QString& decrease, const QString& increase);
    void setValue(int value);
    void setDecreaseEnabled(bool enabled);
    void setIncreaseEnabled(bool enabled);

    QPushButton* decreaseButton() const { return m_minus; }
    QPushButton* increaseButton() const { return m_plus; }
    QLabel* valueLabel() const { return m_value; }

Q_SIGNALS:
    void decreaseRequested();
    void increaseRequested();

private:
    QLabel* m_title = nullptr;
    QLabel* m_value = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
};

} // namespace taktora
