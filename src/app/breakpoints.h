#pragma once

namespace taktora {

// Below this window width the interface switches to its narrow layout: the
// bottom navigation, stacked title and tool lines, no single-step measuring.
inline constexpr int kNarrowWidth = 640;

} // namespace taktora
