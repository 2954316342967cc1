/*
 * Builds the eight introduction slides by pairing each fixed icon and illustration in kSlides with
 * texts looked up under "slides.<i>." in the onboarding catalog, in the admin variant when asked.
 * Title and body are used as returned. Detail and disclaimer go through optional(), which turns a
 * lookup that echoes its key back into an empty string, so that slide simply has none.
 */
#include "guidance/tutorial_slides.h"

#include "i18n/catalog.h"

#include <array>
#include <QVariantMap>

namespace taktora::guidance {

namespace {

struct SlideShape {
    const char* icon;
    Illustration illustration;
};

// Indexed by slide number, so the order must match slides.0 to slides.7 in the catalog; the array
// size is fixed by kSlideCount.
constexpr std::array<SlideShape, kSlideCount> kSlides = {{
    {"building", Illustration::DomainPicker},
    {"arrow-path", Illustration::KataCycle},
    {"chat", Illustration::CoachingQuestions},
    {"clock", Illustration::Stopwatch},
    {"target", Illustration::CurrentTarget},
    {"chart-bar", Illustration::WasteList},
    {"shield-check", Illustration::Shield},
    {"rocket", Illustration::None},
}};

QString optional(const QString& key, bool admin) {
    const QString text = onboardingText(key, admin);
    // A missing key comes back as its own path.
    return text == key ? QString() : text;
}

} // namespace

QString onboardingText(const QString& key, bool admin, const QVariantMap& values) {
    return i18n::tr(key, values, QStringLiteral("onboarding"), admin ? QStringLiteral("admin") : QString());
}

std::vector<TutorialSlide> tutorialSlides(bool admin) {
    std::vector<TutorialSlide> slides;
    for (int i = 0; i < kSlideCount; ++i) {
        const QString base = QStringLiteral("slides.%1.").arg(i);
        TutorialSlide s;
        s.icon = QLatin1String(kSlides[i].icon);
        s.illustration = kSlides[i].illustration;
        s.title = onboardingText(base + QStringLiteral("title"), admin);
        s.body = onboardingText(base + QStringLiteral("body"), admin);
        s.detail = optional(base + QStringLiteral("detail"), admin);
        s.disclaimer = optional(base + QStringLiteral("disclaimer"), admin);
        slides.push_back(std::move(s));
    }
    return slides;
}

} // namespace taktora::guidance
