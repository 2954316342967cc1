#pragma once
#include "app/services.h"
#include "store/records.h"
#include "store/reflection_queries.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace taktora {

// The coaching entries of one session: the button to start coaching (only
// once the current recording holds a time) and one entry per reflection.
class SessionCoachingSection : public QWidget {
    Q_OBJECT
public:
    SessionCoachingSection(ShellServices& services, Id sessionId, QWidget* parent = nullptr);

    // `reflections` newest `createdAt` first.
    void setData(bool hasCurrentTimes, const ReflectionList& reflections);
    void retranslate();

    QPushButton* startButton() const { return m_start; }
    const std::vector<QPushButton*>& entries() const { return m_entries; }
    QLabel* noCoachingLabel() const { return m_none; }

    // "Target: " or "Experiment: " and the first line of `text`, cut to 70 characters.
    static QString entryLine(const QString& label, const QString& text);

private:
    QString coachingAddress() const;
    void showEntries();

    ShellServices& m_services;
    const Texts m_tr;
    Id m_sessionId;
    bool m_hasTimes = false;
    bool m_built = false;
    ReflectionList m_reflections;
    QLabel* m_heading = nullptr;
    QPushButton* m_start = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_none = nullptr;
    std::vector<QPushButton*> m_entries;
};

} // namespace taktora
