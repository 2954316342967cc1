#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The help panel's content, read from the "help" catalog: the guide page of
// each route, the FAQ, the stations of the flow and the history paragraphs.
namespace taktora::guidance {

struct GuideCard {
    QString icon;
    QString title;
    QString body;
    QStringList steps; // empty when the card has none
    QString tip;       // empty when the card has none
};

struct GuidePage {
    QString key; // "home", "session", …
    QString headline;
    QString tagline;
    QString challenge;
    std::vector<GuideCard> cards;
};

struct FaqEntry {
    QString question;
    QString answer;
};

struct FlowStation {
    QString icon;
    QString title;
    QString body;
};

struct HistoryEntry {
    QString period; // the timeline's mark ("1950s")
    QString title;
    QString body;
};

// The guide page key of a route ("/session/7" -> "session"); empty when the
// route has no guide. The first matching row of the route table wins.
QString guidePageKey(const QString& path);
// Cards of a guide page (without the closing challenge card); 0 for an unknown key.
int guideCardCount(const QString& pageKey);

// Texts in the work domain's wording: `admin` prefers the "_admin" variants.
// An empty key gives an empty page.
GuidePage guidePage(const QString& pageKey, bool admin);
std::vector<FaqEntry> faqEntries(bool admin);
std::vector<FlowStation> flowStations(bool admin);
std::vector<HistoryEntry> historyEntries(bool admin);

// A "help" text, or empty when the catalogs lack it (optional parts of a card).
QString optionalHelpText(const QString& key, bool admin);

} // namespace taktora::guidance
