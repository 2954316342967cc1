#pragma once
#include <array>

namespace taktora {

// The five main navigation items, in their fixed order.
struct NavItem {
    const char* path;
    const char* labelKey;
    const char* icon;
};

inline constexpr std::array<NavItem, 5> kNavItems = {{
    {"/coaching", "nav.coaching", "coaching"},
    {"/", "nav.sessions", "sessions"},
    {"/calculator", "nav.calculator", "calculator"},
    {"/times", "nav.times", "stopwatch"},
    {"/analysis", "nav.analysis", "analysis"},
}};

} // namespace taktora
