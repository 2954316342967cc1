#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace taktora {

class ShellServices;

// A read-only legal text in a readable column: title, date line and titled
// sections whose texts come from the `common` catalog and follow the language.
class LegalPage : public QWidget {
    Q_OBJECT
public:
    // Widest the text column grows: longer lines are hard to read.
    static constexpr int kColumnWidth = 760;

protected:
    LegalPage(ShellServices& services, const QString& objectName, QWidget* parent);

    ShellServices& services() const { return m_services; }
    QWidget* content() const { return m_content; }
    QVBoxLayout* column() const { return m_column; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // Each adds a label whose text is the catalog entry `key`.
    QLabel* addTitle(const QString& key);
    QLabel* addDateLine(const QString& key);
    QLabel* addHeading(const QString& key, QVBoxLayout* into = nullptr);
    QLabel* addSubheading(const QString& key, QVBoxLayout* into = nullptr);
    QLabel* addText(const QString& key, QVBoxLayout* into = nullptr);
    QLabel* addListItem(const QString& key, QVBoxLayout* into = nullptr);
    QLabel* addNote(const QString& key, QVBoxLayout* into = nullptr);
    // A heading and its text: keys `<prefix>Title` and `<prefix>Text`.
    void addSection(const QString& prefix, QVBoxLayout* into = nullptr);

    // Texts of widgets other than the labels above.
    virtual void retranslateExtra() {}
    QString text(const QString& key) const;

private:
    QLabel* addLabel(const QString& key, const char* role, const QString& objectName, QVBoxLayout* into);
    void retranslate();

    struct Entry {
        QLabel* label;
        QString key;
    };

    ShellServices& m_services;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace taktora
