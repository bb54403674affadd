// The step updates of intangible objects: enchantments wear off (and some
// hurt the actor they are on), and proximity objects call their script now
// and then when a player actor comes near.
#include <iterator>

#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/updates/proximity.h"
#include "world/map/tilegeometry.h"

namespace {

// An enchantment with this many hitPoints is never counted down.
constexpr uint8_t kPermanent = 255;
constexpr int16_t methodProximity = 41;
// An enchantment word of this family and type hurts its actor each step.
constexpr int kHurtingFamily = 4;
constexpr int kHurtingType = 14;
constexpr int8_t kEnchantmentDamage = 9;
// A proximity object's range unit and its chance's scale (a percentage of
// 65536).
constexpr int32_t kRangeUnit = 128;

// Gathers up to three living players in iteration order; whether the script ran is dropped, and
// the update reports true either way.
bool proximityUpdate(ObjectID id) {
    GameObject* players[3];
    size_t count = 0;
    for (GameObject* p = firstLivingPlayerActor(); p && count < std::size(players);
         p = nextLivingPlayerActor())
        players[count++] = p;
    proximityTrigger(id, {players, count}, getCenterActor());
    return true;
}

}  // namespace

template <IntangibleUpdate Update>
bool IntangibleProto<Update>::updateState(ObjectID obj) {
    if constexpr (Update == IntangibleUpdate::base)
        return ProtoObj::updateState(obj);
    else if constexpr (Update == IntangibleUpdate::proximity)
        return proximityUpdate(obj);
    else
        return true;
}

// The member template is defined in this source file, so each variant used elsewhere has to be
// instantiated here.
template class IntangibleProto<IntangibleUpdate::base>;
template class IntangibleProto<IntangibleUpdate::proximity>;
template class IntangibleProto<IntangibleUpdate::none>;

bool EnchantmentProto::updateState(ObjectID id) {
    GameObject* obj = GameObject::objectAddress(id);
    GameObject* parentObj = obj->parent();
    VERIFY_TEXT(parentObj != nullptr, "parentObj");
    const ObjectID holder = obj->parentID;
    const uint16_t w = uint16_t(obj->massCount);
    // massCount packs three fields: family in the top 3 bits, type in the next 5, and an amount
    // stored with 128 added in the low byte. 0x8E85 gives family 4, type 14 and amount 5.
    if (isActor(holder) && (w >> 13) == kHurtingFamily && ((w >> 8) & 0x1F) == kHurtingType) {
        ProtoObj* holderProto = GameObject::protoAddress(holder);
        VERIFY(holderProto != nullptr);
        const auto amount = int8_t(uint8_t((w & 0xFF) - 128));
        holderProto->acceptDamage(holder, id, amount, kEnchantmentDamage, 0, 1, 0);
    }
    // hitPoints counts the remaining updates: 3 becomes 2, then 1, and the third update deletes
    // the object. Counting in an int makes 0 go to -1 and expire, where a byte would wrap to 255,
    // the permanent value.
    int d = obj->hitPoints;
    if (d == kPermanent)
        return true;
    if (--d > 0) {
        obj->hitPoints = uint8_t(d);
        return true;
    }
    obj->deleteObject();
    // Runs after the deletion, through the parent pointer fetched at the start.
    parentObj->evalEnchantments();
    return true;
}

bool proximityTrigger(ObjectID id, std::span<GameObject* const> players, const GameObject* center) {
    GameObject* obj = GameObject::objectAddress(id);
    bool inWorld;
    const Location here = obj->getWorldLocation(inWorld);
    if (!inWorld)
        return false;
    for (GameObject* player : players) {
        const Location there = player->getWorldLocation();
        if (there.context != here.context)
            continue;
        // With hitPoints 2 and massCount 50, range is 256 and chance 32768; at distance 64
        // strength is 24576, then 12288 for the centre actor or 6144 for another.
        const int32_t range = obj->hitPoints * kRangeUnit;
        const int64_t chance = int64_t(obj->massCount) * 65536 / 100;
        const int32_t d = quickMagnitude32(there.u - here.u, there.v - here.v);
        // The zero test also guards the division below. A player out of range ends the search,
        // while a failed draw passes on to the next player.
        if (range == 0 || d > range)
            return false;
        int64_t strength = (range - d) * chance / range;
        strength /= player == center ? 2 : 4;
        if (qzv2::rand() < strength) {
            ProtoObj::runStdMethodWithValue(methodProximity, id, player->thisID(), Nothing,
                                            int16_t(d / 16));
            return true;
        }
    }
    return false;
}
