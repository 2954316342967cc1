#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace taktora {

class Database;
class ShellServices;
class TemplatePicker;

// The recording view's "Templates" toggle with the template picker under it,
// and the box that shows a chosen template's hint until it is closed.
class TemplateSection : public QWidget {
    Q_OBJECT
public:
    TemplateSection(ShellServices& services, Database& db, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    // An empty hint closes the box.
    void setHint(const QString& hint);
    QString hint() const;
    void setToggleEnabled(bool enabled);
    void retranslate();

    QPushButton* toggle() const { return m_toggle; }
    // Built when the section first opens.
    TemplatePicker* picker() const { return m_picker; }
    QWidget* hintBox() const { return m_hintBox; }
    QToolButton* hintCloseButton() const { return m_hintClose; }

Q_SIGNALS:
    void templateChosen(const QStringList& names, const QString& hint);

private:
    ShellServices& m_services;
    Database& m_db;
    bool m_expanded = false;
    QPushButton* m_toggle = nullptr;
    TemplatePicker* m_picker = nullptr;
    QWidget* m_hintBox = nullptr;
    QLabel* m_hintText = nullptr;
    QToolButton* m_hintClose = nullptr;
};

} // namespace taktora
