#pragma once
#include <QString>

namespace taktora::theme {

// The style rules of every page and dialog, with colour placeholders; part of
// the one application style sheet.
QString pageStyleRules();

} // namespace taktora::theme
