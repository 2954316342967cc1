#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace taktora {

// Shown in place of the whole window content when a page fails.
class ErrorScreen : public QWidget {
    Q_OBJECT
public:
    explicit ErrorScreen(QWidget* parent = nullptr);

    // An empty message shows the "unknown error" text; empty details hide the toggle.
    void setError(const QString& message, const QString& details);
    void retranslate();

    QString message() const { return m_messageText; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* reloadButton() const { return m_reload; }
    QPushButton* detailsButton() const { return m_toggle; }
    QPlainTextEdit* detailsView() const { return m_details; }

Q_SIGNALS:
    void retryRequested();
    void reloadRequested();

private:
    void refreshIcon();
    void updateDetailsToggle();

    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_reload = nullptr;
    QPushButton* m_toggle = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QString m_messageText;
};

} // namespace taktora
