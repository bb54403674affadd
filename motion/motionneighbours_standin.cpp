// Stand-in for what the motion tasks ask of magic until it lands: no spell
// has a prototype.
#include "motion/neighbours/magic.h"

ProtoObj* getSpellProto(int16_t) {
    return nullptr;
}
