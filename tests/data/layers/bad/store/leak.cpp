// A core file that reaches up into the interface: the layer check must refuse it.
#include "session/ui/session_page.h"
