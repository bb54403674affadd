// Spell targets: how each kind is made, the object or TAG it names and the
// point it aims at.
#include "magic/speldefs.h"

#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"
#include "world/activeitems/activeitem.h"

// The checks belong to the definitions' header, which declares the targets.
#undef VERIFY_MODULE
#define VERIFY_MODULE "speldefs"

SpellTarget::~SpellTarget() {
    // Unlinks the targets only this one holds one at a time, so a long list
    // does not take a nested destructor call a target.
    while (next && next.use_count() == 1) {
        std::shared_ptr<SpellTarget> rest = std::move(next->next);
        next = std::move(rest);
    }
}

SpellTarget SpellTarget::location(const TilePoint& point) {
    SpellTarget target;
    target.type = spellTargetLocation;
    target.loc = point;
    return target;
}

SpellTarget SpellTarget::objectLocation(const TilePoint& point, ObjectID object) {
    SpellTarget target;
    target.type = spellTargetObjectLocation;
    target.loc = point;
    target.obj = object;
    return target;
}

SpellTarget SpellTarget::object(ObjectID object) {
    SpellTarget target;
    target.type = spellTargetObject;
    target.obj = object;
    return target;
}

SpellTarget SpellTarget::activeItem(ActiveItemID item) {
    SpellTarget target;
    target.type = spellTargetTAG;
    target.tag = item;
    return target;
}

GameObject* SpellTarget::getObject() const {
    VERIFY_TEXT(type == spellTargetObject, "type==spellTargetObject");
    return obj == Nothing ? nullptr : GameObject::objectAddress(obj);
}

ActiveItem* SpellTarget::getTAG() const {
    VERIFY_TEXT(type == spellTargetTAG, "type==spellTargetTAG");
    return ActiveItem::activeItemAddress(tag);
}

TilePoint SpellTarget::getPoint() const {
    switch (type) {
        case spellTargetLocation:
        case spellTargetObjectLocation:
            return loc;
        case spellTargetObject:
            return targetPoint(getObject());
        case spellTargetTAG:
            return targetPoint(getTAG());
        default:
            return NowherePoint;
    }
}

TilePoint targetPoint(const GameObject* object) {
    if (!object)
        return NowherePoint;
    TilePoint point = object->getWorldCoords();
    point.z = int16_t(point.z + object->proto()->height / 2);
    return point;
}

TilePoint targetPoint(const ActiveItem* item) {
    if (!item)
        return NowherePoint;
    VERIFY_TEXT(item->itemType == activeTypeInstance, "ai->itemType==activeTypeInstance");
    return {int16_t(item->instance.u * kTileUnits), int16_t(item->instance.v * kTileUnits),
            item->instance.z};
}
