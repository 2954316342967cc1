#pragma once
#include <QPushButton>
#include <vector>

class QMenu;

namespace taktora::analysis {

// A button showing an optional prefix, the chosen option and an arrow; it
// opens a list of options, optionally under group headings. The menu gives the
// keyboard: Down/Up move, Enter chooses, Escape closes.
class OptionPicker : public QPushButton {
    Q_OBJECT
public:
    struct Option {
        QString key;
        QString label;
        QString group; // heading; empty: none
        bool enabled = true;
    };

    explicit OptionPicker(const QString& prefix = {}, QWidget* parent = nullptr);
    void setPrefix(const QString& prefix);
    void setOptions(std::vector<Option> options);
    void setCurrent(const QString& key);
    QString current() const { return m_current; }
    const std::vector<Option>& options() const { return m_options; }

Q_SIGNALS:
    void picked(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    QString m_prefix;
    QString m_current;
    std::vector<Option> m_options;
    QMenu* m_menu;
};

} // namespace taktora::analysis
