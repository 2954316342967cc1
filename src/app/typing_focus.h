#pragma once

class QWidget;

namespace taktora {

// Whether `w` is a field that takes typed text (an editable line, text or
// spin box): there the keys belong to the typing, not to the page.
bool takesTyping(const QWidget* w);

} // namespace taktora
