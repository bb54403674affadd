// Stand-in for the records of active items until the world lands: no script
// can name one yet.
#include "core/errors.h"
#include "script/scriptres.h"

ScriptSpan activeItemSpan(uint16_t) {
    throw EngineError("Invalid builtin object segment number: %d\n", kActiveItemSegment);
}
