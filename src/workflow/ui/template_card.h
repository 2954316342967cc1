#pragma once
#include <QAbstractButton>

namespace taktora::workflow {

// One built-in template in the gallery: its name, two lines of description
// and its number of blocks. Painted, so that the description can end in an
// ellipsis on its second line.
class TemplateCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit TemplateCard(QWidget* parent = nullptr);

    void setTexts(const QString& name, const QString& description, const QString& count);
    QString name() const { return m_name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_name;
    QString m_description;
    QString m_count;
    bool m_hover = false;
};

} // namespace taktora::workflow
