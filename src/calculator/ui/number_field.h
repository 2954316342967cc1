#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

namespace taktora::calc {

// A labelled number input of the calculator. Every keystroke is handed on at
// once (the figures follow the typing); the text is redrawn from the state
// only while the field is not being typed in, and when Enter or leaving the
// field commits it.
class NumberField : public QWidget {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    // "Label (unit) (planned)"; the label also names the input for assistive technology.
    void setLabel(const QString& label, const QString& unit = {}, const QString& planned = {});
    // `text` is what the field shows; `placeholder` the demo default.
    void showValue(const QString& text, const QString& placeholder, bool demo, bool outOfRange);
    // A field that only shows a figure: muted and not editable.
    void setReadOnlyField(bool readOnly);
    // The lowest repeatable cycle time stands out.
    void setHighlighted(bool on);

    QLineEdit* input() const { return m_input; }
    QLabel* label() const { return m_label; }

Q_SIGNALS:
    void typed(const QString& text);

private:
    void redraw();

    QLabel* m_label;
    QLineEdit* m_input;
    QString m_text;
};

} // namespace taktora::calc
