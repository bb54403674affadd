// The active item an object stands on: leaving the old one and entering the
// new one as the object moves over the tiles of active items.
#include "core/time/gamerate.h"
#include "objects/neighbours/motion.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tile.h"

void updateObjectTAG(GameObject* obj, TileSurface& surface) {
    const ActiveItemID found = surface.instance ? surface.instance->thisID() : NoActiveItem;
    if (found == obj->currentTAG)
        return;
    const ObjectID id = obj->thisID();
    const ObjectID enactor = isActor(obj) ? id : Nothing;
    if (ActiveItem* current = ActiveItem::activeItemAddress(obj->currentTAG)) {
        current->triggerLeave(enactor, id);
        obj->currentTAG = NoActiveItem;
    }
    if (surface.instance && surface.instance->triggerEnter(enactor, id))
        obj->currentTAG = found;
    statusLinePrintf(4, "Tag = 0x%4.4X", unsigned(obj->currentTAG));
}
