#pragma once
#include <QPushButton>

class QLabel;

namespace taktora {

class Spinner;

// One way out of the export dialog: an icon, a label and a one-line
// description. While its export runs the icon turns into a spinner.
class ExportChoiceButton : public QPushButton {
    Q_OBJECT
public:
    ExportChoiceButton(const QString& iconName, QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& description);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QLabel* labelText() const { return m_label; }
    QLabel* descriptionText() const { return m_description; }
    Spinner* spinner() const { return m_spinner; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyIcon();

    QString m_iconName;
    QLabel* m_icon = nullptr;
    Spinner* m_spinner = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_description = nullptr;
    bool m_busy = false;
};

} // namespace taktora
