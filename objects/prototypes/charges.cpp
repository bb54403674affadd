// Charges: a chargeable prototype gives its objects a number of uses, 255 for
// unlimited; one with no charges of its own draws on the mana of the actor
// that holds it.
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

namespace {

constexpr uint8_t kUnlimited = 255;

}  // namespace

void GameObject::resetCharges() {
    ProtoObj* p = proto();
    VERIFY_TEXT(p != nullptr, "prototype");
    if (p->chargeType != 0)
        charges = p->maxCharges;
}

bool GameObject::hasCharge(int16_t manaColor, int16_t manaAmount) {
    ProtoObj* p = proto();
    VERIFY_TEXT(p != nullptr, "prototype");
    if (p->chargeType == 0)
        return false;
    if (charges == kUnlimited)
        return true;
    if (p->maxCharges == 0 && isActor(parentID))
        return actorHasMana(objectAddress(parentID), manaColor, manaAmount);
    return charges != 0;
}

bool GameObject::deductCharge(int16_t manaColor, int16_t manaAmount) {
    ProtoObj* p = proto();
    VERIFY_TEXT(p != nullptr, "prototype");
    if (p->chargeType == 0)
        return false;
    if (p->maxCharges == kUnlimited || charges == kUnlimited)
        return true;
    if (p->maxCharges == 0 && isActor(parentID))
        return actorTakeMana(objectAddress(parentID), manaColor, manaAmount);
    if (charges == 0)
        return false;
    charges--;
    return true;
}
