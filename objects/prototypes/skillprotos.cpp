// Skills and spells: using one aims its spell, dropping it on the ground or
// on an object casts it there when the spell can target that, and the
// casting motion runs the spell's effect when its cast frame is reached.
#include "core/errors/errors.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protoclasses.h"

// The player picks the target with the skill on the pointer, as with a
// tool.
bool SkillProto::useAction(ObjectID dObj, ObjectID) {
    return !spellHasNoTargets(spell()) && holdAsTool(dObj);
}

// A use on an object, an active item or a place that the spell cannot take
// casts nothing, as the drop there does: the use was ordered before it ran
// (a press on the map or on a portrait, a script), and a cast the spell
// cannot take fails its check when it performs, or reaches what the map
// would have refused (a burst cast at a brother through his portrait).
bool SkillProto::useOnAction(ObjectID, ObjectID enactor, ObjectID item) {
    if (!canTargetWithSkill(enactor, item, NoActiveItem, spell()))
        return false;
    castSpellAtObject(enactor, item, spell());
    return true;
}

bool SkillProto::useOnTAIAction(ObjectID, ObjectID enactor, ActiveItemID& item) {
    if (!canTargetWithSkill(enactor, Nothing, item, spell()))
        return false;
    castSpellAtTAG(enactor, item, spell());
    return true;
}

bool SkillProto::useOnLocationAction(ObjectID, ObjectID enactor, const Location& loc) {
    if (!canTargetWithSkill(enactor, Nothing, NoActiveItem, spell()))
        return false;
    castSpellAtLocation(enactor, loc, spell());
    return true;
}

bool SkillProto::dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    if (isWorld(loc.context)) {
        // A drop on the ground is a cast at that place.
        if (!canTargetWithSkill(enactor, Nothing, NoActiveItem, spell()))
            return false;
        return useOnLocation(dObj, enactor, loc);
    }
    return dropPlaceholder(dObj, enactor, loc, true);
}

bool SkillProto::dropOnAction(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    const GameObject* t = GameObject::objectAddress(target);
    if (isWorld(t->parentID) && canTargetWithSkill(enactor, target, NoActiveItem, spell()))
        return useOn(dObj, enactor, target);
    ProtoObj* targetProto = t->proto();
    VERIFY(targetProto != nullptr);
    return targetProto->acceptDrop(target, enactor, dObj, count);
}

bool SkillProto::dropOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID item,
                                 const Location&, int16_t) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    if (item == NoActiveItem || !canTargetWithSkill(enactor, Nothing, item, spell()))
        return false;
    return useOnTAI(dObj, enactor, item);
}

bool SkillProto::implementAction(ObjectID enactor, ObjectID target) {
    performSpellAtObject(enactor, target, spell());
    return true;
}

bool SkillProto::implementOnTAIAction(ObjectID enactor, ActiveItemID item) {
    performSpellAtTAG(enactor, item, spell());
    return true;
}

bool SkillProto::implementOnLocationAction(ObjectID enactor, const Location& loc) {
    performSpellAtLocation(enactor, loc, spell());
    return true;
}
