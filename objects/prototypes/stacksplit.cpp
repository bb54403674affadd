/*
 * Splits a stack so that only the wanted items travel, and undoes the split when the container has
 * no room for them.
 */
#include "objects/prototypes/stacksplit.h"

#include "objects/prototypes/protoclasses.h"

bool splitOff(GameObject* obj, int16_t count, const Location& restPlace, GameObject*& rest) {
    rest = nullptr;
    if (!isMergeableObject(obj) || count >= obj->massCount)
        return true;
    if (count == 0)
        return false;
    // The rest becomes the new record, so obj keeps its ID: of 10 items with a count of 3, 7 are
    // taken out.
    rest = obj->extractCount(int16_t(obj->massCount - count));
    if (!rest)
        return false;
    rest->move(restPlace);
    return true;
}

bool moveInWhereRoom(GameObject* obj, ProtoObj& container, const Location& to, const Location& kept,
                     GameObject* rest) {
    const ObjectID item = obj->thisID();
    obj->move({{0, 0, 0}, ImportantLimbo});
    if (container.canFitBulk(to.context, item) && container.canFitMass(to.context, item)) {
        obj->move(to);
        return true;
    }
    obj->move(kept);
    // Merging all of rest back deletes its record, so the caller must not use it after a false
    // result.
    if (rest)
        rest->merge(obj, rest->massCount);
    return false;
}
