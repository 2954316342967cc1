#pragma once
#include <QWidget>

namespace taktora {

// The left column of a vertical sequence: a circle (with a number, an icon
// or empty) and, unless it is the last, a connector down to the next entry.
class HelpTimelineMarker : public QWidget {
    Q_OBJECT
public:
    explicit HelpTimelineMarker(QWidget* parent = nullptr);

    void setNumber(int number);
    void setIcon(const QString& icon);
    void setLast(bool last);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number = 0;
    QString m_icon;
    bool m_last = false;
};

} // namespace taktora
