#pragma once
// Application identity, fixed at build time. Header only: the core library,
// the command-line tool and the window all use it.

namespace taktora::identity {
inline constexpr char kProductName[] = "Taktora";
inline constexpr char kVersion[] = "1.1.0";
inline constexpr char kApplicationId[] = "com.taktora.kata";
inline constexpr char kOrganization[] = "taktora";
inline constexpr char kWindowLabel[] = "main";
inline constexpr int kInitialWidth = 1280;
inline constexpr int kInitialHeight = 800;
inline constexpr int kMinimumWidth = 800;
inline constexpr int kMinimumHeight = 600;
} // namespace taktora::identity
