#pragma once
#include "app/page_registry.h"

namespace taktora {

// Developer overview of the icons in use, grouped by where they appear. Reads and writes no data.
QWidget* createIconPreviewPage(const PageContext& context, QWidget* parent);

} // namespace taktora
