/*
 * Loads elements on demand and lets sweeps unlock them: the locked marks decide whether fetch
 * answers from its table, the needed marks which elements the next sweep spares.
 */
#include "world/map/oncall.h"

#include "core/errors/errors.h"

OnCallCache::OnCallCache(uint16_t elements, RES_ID base, Loader load)
    : locked(elements),
      needed(elements),
      handles(new RMemHandle[elements]()),
      count(elements),
      baseID(base),
      loader(load) {}

RMemHandle OnCallCache::fetch(int16_t i) {
    VERIFY(i >= 0 && i < count);
    // A hit does not renew the needed mark, so even an element in constant use is unlocked by the
    // second sweep after its load.
    if (locked.testBit(uint16_t(i)))
        return handles[i];
    RMemHandle handle = loader(baseID + (uint32_t(i) << 24), false);
    // Checked before the marks are set, so that a slot marked locked always
    // holds a handle.
    if (!handle)
        throw EngineError("Memory heap exhausted");
    locked.setBit(uint16_t(i));
    needed.setBit(uint16_t(i));
    handles[i] = handle;
    return handle;
}

void OnCallCache::releaseUnneeded() {
    for (uint16_t i = 0; i < count; i++) {
        if (locked.testBit(i) && !needed.testBit(i) && handles[i]) {
            RMemUnlockHandle(handles[i]);
            locked.clearBit(i);
        }
    }
    needed.clearAll();
}

void OnCallCache::releaseAll() {
    releaseUnneeded();
    // The first sweep spared fresh loads but cleared their marks, so this one unlocks them.
    releaseUnneeded();
}
