// Stand-in for the engine's calls into scripts until the threads land: no
// class has a method yet, so every object operation runs its own action.
#include "core/services/script.h"

uint8_t runScript(uint16_t, ScriptArgs&) {
    return kScriptFinished;
}
uint8_t runClassMethod(uint16_t, int16_t, int16_t, int16_t, ScriptArgs&) {
    return kScriptNoMethod;
}
uint8_t runObjectMethod(uint16_t, int16_t, ScriptArgs&) {
    return kScriptNoMethod;
}
uint8_t runActiveItemMethod(uint16_t, int16_t, ScriptArgs&) {
    return kScriptNoMethod;
}
