// Mental objects (skills, spells, ideas) and the mental containers that hold
// them. A mental object never leaves its place: dropping it into a holder
// puts a placeholder copy there.
#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/scriptanswer.h"

namespace {

// Gives skills, spells and ideas their take, drop and display behaviour, and mental containers
// their rules for admission, opening and closing. A drop goes from dropAction to dropPlaceholder,
// which asks the holder's canContain, makes a placeholder copy and has the holder insert it, while
// the original is not moved. When something is dropped on a placeholder, acceptDropAction deletes
// the placeholder and drops the new object at the location it had.
constexpr int16_t methodAcceptInsertion = 40;
// The kinds a mental container holds: ideas and spells, and skills.
constexpr uint16_t kMentalKinds = 0x200 | isSkill;

}  // namespace

template <uint16_t Kind>
bool MentalObjectProto<Kind>::useAction(ObjectID dObj, ObjectID) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    return false;
}

template <uint16_t Kind>
bool MentalObjectProto<Kind>::takeAction(ObjectID dObj, ObjectID, int16_t) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY(mouseInfo.getObjectId() == Nothing);
    // A free skill is refused before the pointer changes. Anything else goes onto the pointer as a
    // single item, whatever count was asked for.
    if (GameObject::objectAddress(dObj)->isFreeSkill())
        return false;
    mouseInfo.copyObjectID(dObj, intentHolding, 1);
    return true;
}

template <uint16_t Kind>
bool MentalObjectProto<Kind>::canDropAt(ObjectID, ObjectID, const Location& loc) {
    // Keep this in step with dropAction, which verifies that the context is not a world instead of
    // returning false.
    return !isWorld(loc.context);
}

template <uint16_t Kind>
bool MentalObjectProto<Kind>::dropAction(ObjectID dObj, ObjectID enactor, const Location& loc,
                                         int16_t) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY(loc.context != Nothing);
    VERIFY_TEXT(!isWorld(loc.context), "!isWorld( loc.context )");
    return dropPlaceholder(dObj, enactor, loc, false);
}

// Returns true only once the holder has accepted the copy. A refusal by canContain comes before
// the copy exists, and a refused insertion deletes it, so a failed drop leaves no stray
// placeholder.
template <uint16_t Kind>
bool MentalObjectProto<Kind>::dropPlaceholder(ObjectID dObj, ObjectID enactor, const Location& loc,
                                              bool offerToHolder) {
    const ObjectID holder = loc.context;
    ProtoObj* holderProto = GameObject::protoAddress(holder);
    VERIFY(holderProto != nullptr);
    if (!holderProto->canContain(holder, dObj))
        return false;
    GameObject* obj = GameObject::objectAddress(dObj);
    // The copy starts at the original's own location; it is the insertion below that brings it to
    // the holder.
    const ObjectID copy = obj->copyAsPlaceholder(obj->getFullLocation());
    if (copy == Nothing)
        return false;
    const TilePoint where = loc;
    bool inserted;
    if (offerToHolder) {
        VERIFY_TEXT(holder != Nothing, "dObj != Nothing");
        VERIFY_TEXT(copy != Nothing, "item != Nothing");
        // The script method runs first, since it is an argument, and its answer goes to
        // operationResult together with the built-in insertion as a callable.
        inserted = operationResult(runStdMethod(methodAcceptInsertion, holder, enactor, copy), [&] {
            return holderProto->acceptInsertionAtAction(holder, enactor, copy, where, 1);
        });
    } else {
        inserted = holderProto->acceptInsertionAt(holder, enactor, copy, where, 1);
    }
    if (inserted)
        return true;
    GameObject::objectAddress(copy)->deleteObject();
    return false;
}

template <uint16_t Kind>
bool MentalObjectProto<Kind>::acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                                               int16_t) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    GameObject* obj = GameObject::objectAddress(dObj);
    if (!(obj->objectFlags & isPlaceholder))
        return false;
    // The placeholder gives up its place to the dropped object.
    const Location loc = obj->getFullLocation();
    // The location had to be read before this call, because the drop below still needs it.
    obj->deleteObject();
    ProtoObj* droppedProto = GameObject::protoAddress(droppedObj);
    VERIFY(droppedProto != nullptr);
    return droppedProto->drop(droppedObj, enactor, loc, 1);
}

template <uint16_t Kind>
void MentalObjectProto<Kind>::getColorTable(uint8_t* block) {
    // An identity table: entry 200 gets 200, so no colour changes. The block must have room for
    // 256 bytes.
    for (int i = 0; i < 256; ++i)
        block[i] = uint8_t(i);
}

template <uint16_t Kind>
OrientedSprite MentalObjectProto<Kind>::getOrientedSprite(const GameObject*, int16_t view,
                                                          int16_t) {
    OrientedSprite sprite;
    if (view == 0)
        sprite.number = groundSprite;
    else if (view == 1 || view == 2)
        sprite.number = iconSprite;
    else
        return sprite;
    sprite.bank = OrientedSprite::mentalBank;
    return sprite;
}

// The member bodies are in this source file, so a new Kind needs its own instantiation here or its
// methods will not link.
template class MentalObjectProto<0x200>;
template class MentalObjectProto<0x400>;
template class MentalObjectProto<isSkill>;

bool IntangibleContainerProto::canContain(ObjectID, ObjectID item) {
    VERIFY_TEXT(isObject(item), "isObject( item )");
    // One shared bit is enough, so a skill's isIntangible | isSkill passes through isSkill.
    return (GameObject::objectAddress(item)->containmentSet() & kMentalKinds) != 0;
}

bool IntangibleContainerProto::useAction(ObjectID dObj, ObjectID enactor) {
    if (GameObject::objectAddress(dObj)->objectFlags & isOpen)
        return close(dObj, enactor);
    return open(dObj, enactor);
}

bool IntangibleContainerProto::canOpen(ObjectID dObj, ObjectID) {
    return !(GameObject::objectAddress(dObj)->objectFlags & isOpen);
}

bool IntangibleContainerProto::openAction(ObjectID, ObjectID enactor) {
    // The open request names the enactor, whereas the close request names the container.
    requestMentalContainerOpen(enactor);
    return true;
}

bool IntangibleContainerProto::closeAction(ObjectID dObj, ObjectID) {
    const bool cn = requestMentalContainerClose(dObj);
    VERIFY_TEXT(cn, "cn");
    return true;
}
