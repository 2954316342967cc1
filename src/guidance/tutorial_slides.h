#pragma once
#include <QString>
#include <QVariantMap>
#include <vector>

// The introduction's eight slides, read from the "onboarding" catalog.
namespace taktora::guidance {

enum class Illustration {
    DomainPicker,
    KataCycle,
    CoachingQuestions,
    Stopwatch,
    CurrentTarget,
    WasteList,
    Shield,
    None
};

struct TutorialSlide {
    QString icon;
    QString title;
    QString body;
    QString detail;     // may hold line breaks; empty when the slide has none
    QString disclaimer; // empty when the slide has none
    Illustration illustration = Illustration::None;
};

inline constexpr int kSlideCount = 8;

// `admin` prefers the "_admin" variants of the texts.
std::vector<TutorialSlide> tutorialSlides(bool admin);
// An "onboarding" text in the domain's wording.
QString onboardingText(const QString& key, bool admin, const QVariantMap& values = {});

} // namespace taktora::guidance
