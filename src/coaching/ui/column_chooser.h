#pragma once
#include <QFrame>
#include <QStringList>
#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace taktora {

// The panel of the coaching table's "Columns" button: one box per column,
// grouped; a press outside closes it.
class ColumnChooser : public QFrame {
    Q_OBJECT
public:
    struct Group {
        QString title;
        std::vector<std::pair<QString, QString>> columns; // id, full label
    };

    explicit ColumnChooser(QWidget* parent = nullptr);

    // Rebuilds the boxes; `visible` are the ticked ids.
    void setGroups(const std::vector<Group>& groups, const QStringList& visible);
    // Opens below `anchor`, inside the screen.
    void popUpBelow(QWidget* anchor);
    QCheckBox* box(const QString& id) const;
    const std::vector<QCheckBox*>& boxes() const { return m_boxes; }

Q_SIGNALS:
    void toggled(const QString& id, bool visible);

private:
    QVBoxLayout* m_layout;
    std::vector<QCheckBox*> m_boxes;
};

} // namespace taktora
