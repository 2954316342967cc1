#pragma once
#include "session/ui/session_card_delegate.h"

namespace taktora {

class SessionListView;

// Assistive technology sees the session list as a list of cards, each with
// its name and details, and in each card the two buttons "Rename 'X'" and
// "Delete 'X'" that it can press. Installed once; idempotent.
void installSessionListAccessibility();

// Tells assistive technology which card or button of `view` has the focus now.
void sessionListAnnounceFocus(SessionListView* view, int row, CardPart part);

} // namespace taktora
