#pragma once
#include <QPushButton>

class QLabel;

namespace taktora {

// A flat button whose text wraps onto more lines where the width runs out
// (coaching tips); the text is plain.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(QWidget* parent = nullptr);

    void setLabel(const QString& text);
    QString label() const;
    QLabel* labelWidget() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel* m_label;
};

} // namespace taktora
