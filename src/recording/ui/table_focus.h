#pragma once

class QTableView;

namespace taktora {

// A table inside a scrolling page: Tab and Shift+Tab leave it for the next
// control (the arrow keys walk the cells), and the page scrolls the focused
// cell into view.
void makePageTable(QTableView* table);

} // namespace taktora
