// Keys, tools used on things, and documents.
#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/screens.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"

bool holdAsTool(ObjectID dObj) {
    if (mouseInfo.getObjectId() != Nothing)
        return false;
    mouseInfo.copyObjectID(dObj, intentUseOn, 1);
    return true;
}

bool KeyProto::useOnAction(ObjectID, ObjectID enactor, ObjectID item) {
    ProtoObj* target = GameObject::protoAddress(item);
    VERIFY(target != nullptr);
    return target->acceptLockToggle(item, enactor, uint8_t(lockType));
}

// A key object may carry its own code for active items in its count.
bool KeyProto::useOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID& item) {
    const int16_t own = GameObject::objectAddress(dObj)->massCount;
    const uint8_t keyCode = own > 0 ? uint8_t(own) : uint8_t(lockType);
    return activeItemAcceptLockToggle(item, enactor, keyCode) != 0;
}

bool DocumentProto::useAction(ObjectID dObj, ObjectID) {
    const int16_t text = GameObject::objectAddress(dObj)->massCount;
    // A document's record names its kind where a weapon's names its sprites.
    switch (spriteSet) {
        case 0:
            openBook(text);
            break;
        case 1:
            openScroll(text);
            break;
        case 2:
            openParchment(text);
            break;
        default:
            break;
    }
    return true;
}

bool ScrollProto::useAction(ObjectID dObj, ObjectID) {
    openScroll(GameObject::objectAddress(dObj)->massCount);
    return true;
}
