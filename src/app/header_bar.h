/*
 * Declares the top bar widget. Route, language code, domain and dark mode are pushed in through
 * setters. Clicks come back only as signals, so the owner does the actual navigating, language
 * picking and toggling.
 */
#pragma once
#include "store/preferences.h"

#include <QWidget>

class QToolButton;

namespace taktora {

class NavRow;

// Top bar: logo and name, navigation row, help, language, domain and dark mode.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit HeaderBar(QWidget* parent = nullptr);

    void setActivePath(const QString& path);
    void setNavRowVisible(bool visible);
    void setLanguageCode(const QString& code);
    void setDomain(WorkDomain domain);
    void setDark(bool dark);
    void retranslate();

    NavRow* navRow() const { return m_nav; }
    QToolButton* brandButton() const { return m_brand; }
    QToolButton* helpButton() const { return m_help; }
    QToolButton* languageButton() const { return m_language; }
    QToolButton* domainButton() const { return m_domain; }
    QToolButton* darkModeButton() const { return m_dark; }

Q_SIGNALS:
    void navigateRequested(const QString& path);
    void helpRequested();
    void languageRequested();
    void domainToggleRequested();
    void darkModeToggleRequested();

private:
    void refreshIcons();
    void retranslateSwitches();

    NavRow* m_nav = nullptr;
    // Filler shown in place of the navigation row while that row is hidden.
    QWidget* m_spacer = nullptr;
    QToolButton* m_brand = nullptr;
    QToolButton* m_help = nullptr;
    QToolButton* m_language = nullptr;
    QToolButton* m_domain = nullptr;
    QToolButton* m_dark = nullptr;
    // Defaults until setDomain and setDark are called; the constructor draws the first icons and
    // labels from them.
    WorkDomain m_domainValue = WorkDomain::Production;
    bool m_darkValue = true;
};

} // namespace taktora
