#pragma once
#include <QColor>
#include <QIcon>

// Small line icons of the analysis page that the shared icon set lacks,
// drawn in a given colour.
namespace taktora::analysis::glyphs {

enum class Glyph { Chart, List, EyeOff, Plus, HalfWidth, FullWidth };

QIcon icon(Glyph glyph, const QColor& color, int size = 16);

} // namespace taktora::analysis::glyphs
