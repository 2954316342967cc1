/*
 * Builds the help panel's texts from catalog keys. A static route table maps URL paths to guide
 * page keys and lists one icon per card. Each text is looked up through i18n::tr in the "help"
 * domain under "pages.<key>.", "faq.N.", "flow.N." or "history.N.". guidePageKey goes from a path
 * to a key, and guidePage goes from a key to the texts. Card steps are read up to the first
 * missing index, and a missing tip comes back empty through optionalHelpText. The FAQ, flow and
 * history counts are fixed here.
 */
#include "guidance/help_guide.h"

#include "i18n/catalog.h"

#include <array>

namespace taktora::guidance {

namespace {

// A row of the route table; the number of its icons sets how many cards the page has.
struct GuideRoute {
    const char* path;
    bool prefix; // matches every route that begins with `path`
    const char* key;
    std::vector<const char*> icons; // one per card
};

const std::vector<GuideRoute>& routes() {
    // Rows are checked in order and the first match wins. "/" matches only the bare root, because
    // its prefix flag is false.
    static const std::vector<GuideRoute> table = {
        {"/",
         false,
         "home",
         {"sessions", "clipboard", "analysis", "download", "file-json", "administration"}},
        {"/session/", true, "session", {"list", "stopwatch", "clock", "chart-bar", "target", "download"}},
        {"/times", false, "times", {"stopwatch", "list", "sessions"}},
        {"/calculator",
         false,
         "calculator",
         {"calculator", "clock", "users", "target", "stopwatch", "chart-bar", "scale", "list"}},
        {"/coaching",
         false,
         "coaching",
         {"arrow-path", "target", "clipboard", "alert", "beaker", "lightbulb", "chat", "list"}},
        {"/analysis", false, "analysis", {"trash", "target", "chart-bar", "lightbulb"}},
        {"/privacy", false, "privacy", {"shield-check", "trash"}},
    };
    return table;
}

// Looks up a row by page key, not by path; a key that no row names gives null.
const GuideRoute* routeFor(const QString& pageKey) {
    for (const GuideRoute& r : routes())
        if (pageKey == QLatin1String(r.key))
            return &r;
    return nullptr;
}

QString helpText(const QString& key, bool admin) {
    // Passes "admin" as the variant for admin users and an empty variant otherwise.
    return i18n::tr(key, {}, QStringLiteral("help"), admin ? QStringLiteral("admin") : QString());
}

// The catalog is read for faq.0 to faq.5, flow.0 to flow.6 (one per icon) and history.0 to
// history.3.
constexpr int kFaqCount = 6;
constexpr std::array<const char*, 7> kFlowIcons = {"clipboard", "pencil", "clock", "trash",
                                                   "scale",     "chat",   "beaker"};
constexpr int kHistoryCount = 4;

} // namespace

QString optionalHelpText(const QString& key, bool admin) {
    const QString text = helpText(key, admin);
    // A missing key comes back as its own path.
    return text == key ? QString() : text;
}

QString guidePageKey(const QString& path) {
    for (const GuideRoute& r : routes()) {
        const QString routePath = QLatin1String(r.path);
        // For example, "/session/7" matches the "/session/" prefix row, while "/times/x" matches
        // nothing because "/times" must match exactly.
        if (r.prefix ? path.startsWith(routePath) : path == routePath)
            return QLatin1String(r.key);
    }
    return {};
}

int guideCardCount(const QString& pageKey) {
    const GuideRoute* route = routeFor(pageKey);
    return route ? int(route->icons.size()) : 0;
}

GuidePage guidePage(const QString& pageKey, bool admin) {
    GuidePage page;
    const GuideRoute* route = routeFor(pageKey);
    // An unknown or empty key returns the default page, with an empty key and no cards.
    if (!route)
        return page;
    const QString base = QStringLiteral("pages.") + pageKey + QLatin1Char('.');
    page.key = pageKey;
    page.headline = helpText(base + QStringLiteral("headline"), admin);
    page.tagline = helpText(base + QStringLiteral("tagline"), admin);
    page.challenge = helpText(base + QStringLiteral("challenge"), admin);
    for (size_t i = 0; i < route->icons.size(); ++i) {
        // Card keys take the form "pages.session.cards.0.title", with one card per icon.
        const QString card = base + QStringLiteral("cards.%1.").arg(i);
        GuideCard c;
        c.icon = QLatin1String(route->icons[i]);
        c.title = helpText(card + QStringLiteral("title"), admin);
        c.body = helpText(card + QStringLiteral("body"), admin);
        // Steps are read from index 0 up to the first missing one, so a gap ends the list: with
        // only steps.0 and steps.2 present, only steps.0 is shown.
        for (int s = 0;; ++s) {
            const QString step = optionalHelpText(card + QStringLiteral("steps.%1").arg(s), admin);
            if (step.isEmpty())
                break;
            c.steps << step;
        }
        // A card without a tip gets an empty tip instead of the key text.
        c.tip = optionalHelpText(card + QStringLiteral("tip"), admin);
        page.cards.push_back(std::move(c));
    }
    return page;
}

std::vector<FaqEntry> faqEntries(bool admin) {
    std::vector<FaqEntry> list;
    // Exactly kFaqCount entries are always returned; a missing text stays whatever the catalog
    // gives back for it.
    for (int i = 0; i < kFaqCount; ++i) {
        const QString base = QStringLiteral("faq.%1.").arg(i);
        list.push_back({helpText(base + QStringLiteral("question"), admin),
                        helpText(base + QStringLiteral("answer"), admin)});
    }
    return list;
}

std::vector<FlowStation> flowStations(bool admin) {
    std::vector<FlowStation> list;
    // One station per icon, with each icon paired to the title and body at the same index.
    for (size_t i = 0; i < kFlowIcons.size(); ++i) {
        const QString base = QStringLiteral("flow.%1.").arg(i);
        list.push_back({QLatin1String(kFlowIcons[i]), helpText(base + QStringLiteral("title"), admin),
                        helpText(base + QStringLiteral("body"), admin)});
    }
    return list;
}

std::vector<HistoryEntry> historyEntries(bool admin) {
    std::vector<HistoryEntry> list;
    // Exactly kHistoryCount entries are always returned, each with a period, a title and a body.
    for (int i = 0; i < kHistoryCount; ++i) {
        const QString base = QStringLiteral("history.%1.").arg(i);
        list.push_back({helpText(base + QStringLiteral("period"), admin),
                        helpText(base + QStringLiteral("title"), admin),
                        helpText(base + QStringLiteral("body"), admin)});
    }
    return list;
}

} // namespace taktora::guidance
