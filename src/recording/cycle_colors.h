#pragma once
#include <QColor>

namespace taktora {

// The recorder's background while recording, and the hosts' cycle markers:
// a two-colour gradient chosen by the cycle index modulo 10.
struct CycleGradient {
    QColor from;
    QColor to;
};

CycleGradient cycleGradient(int cycleIndex);

} // namespace taktora
