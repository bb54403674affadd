/*
 * Turns packed prototype records into objects whose class carries the kind's behaviour, and gives
 * the base answers for sprites, colours and activity. A record is decoded by readProtoRecord, then
 * constructProto picks a class from its number and builds it in memory the caller provides. Object
 * prototypes can thus lie side by side in one raw block, indexed by a fixed entry size, as long as
 * no class adds data to ProtoObj. The arrays and counts are shared globals that start empty and
 * must be filled before a prototype is fetched.
 */
#include "objects/prototypes/protos.h"

#include <cstring>
#include <new>

#include "core/files/lebytes.h"
#include "objects/neighbours/display.h"
#include "objects/prototypes/protoclasses.h"

// Held as raw bytes because neighbouring entries are of different classes. The actor prototypes
// are all ActorProto and so can be a typed array.
uint8_t* objectProtos = nullptr;
int16_t objectProtoCount = 0;
ActorProto* actorProtos = nullptr;
int16_t actorProtoCount = 0;
int16_t enchantmentProto = -1;

// The stride between entries. It exceeds the 52 record bytes, since each object also carries its
// virtual table pointer.
const size_t kObjectProtoEntrySize = sizeof(ProtoObj);

// Decodes each field from its fixed offset, so the result does not depend on the machine's byte
// order. The caller must supply 52 readable bytes; the last copy covers 45 to 51.
void readProtoRecord(ProtoRecord& r, const uint8_t* b) {
    // The cast restores the sign: the bytes FF FF read as 65535 and become -1.
    auto s16 = [b](int at) { return static_cast<int16_t>(getLE16(b + at)); };
    r.classNumber = s16(0);
    r.script = getLE16(b + 2);
    r.nameIndex = getLE16(b + 4);
    r.iconSprite = s16(6);
    r.groundSprite = s16(8);
    std::memcpy(r.colorMap, b + 10, 4);
    r.mass = b[14];
    r.bulk = b[15];
    r.radius = b[16];
    r.height = b[17];
    r.bgndType = s16(18);
    std::memcpy(r.unread20, b + 20, 2);
    r.lockType = static_cast<int8_t>(b[22]);
    r.unread23 = b[23];
    r.weaponEffect = b[24];
    r.unread25 = b[25];
    r.range = b[26];
    r.unread27 = b[27];
    r.armourPlace = b[28];
    r.damageAbsorption = b[29];
    r.damageDivisor = b[30];
    r.defenceBonus = b[31];
    r.maxCharges = b[32];
    r.chargeType = b[33];
    r.flags = getLE16(b + 34);
    r.scriptValue = getLE16(b + 36);
    r.spriteSet = s16(38);
    r.resistances = getLE16(b + 40);
    r.immunities = getLE16(b + 42);
    r.soundEntry = b[44];
    std::memcpy(r.unread45, b + 45, 7);
}

// Copies 34 bytes, 86 - 52, so the buffer behind part need not outlive the constructor.
ActorProto::ActorProto(const ProtoRecord& record, const uint8_t* part) : ProtoObj(record) {
    std::memcpy(actorPart, part, kActorPartSize);
}

namespace {

template <class Class>
ProtoObj* make(void* place, const ProtoRecord& record) {
    // A larger class would run over the next entry in the block, so adding a field to one stops
    // the build here.
    static_assert(sizeof(Class) == sizeof(ProtoObj), "prototype classes add no data");
    // Placement new allocates nothing; the prototype must be ended by a destructor call and not by
    // delete.
    return new (place) Class(record);
}

}  // namespace

ProtoObj* constructProto(void* place, const ProtoRecord& r) {
    using IU = IntangibleUpdate;
    switch (r.classNumber) {
        case 1:
            return make<ArmourProto>(place, r);
        case 2:
            return make<MissileProto>(place, r);
        case 4:
            return make<MeleeWeaponProto<3>>(place, r);
        case 5:
            return make<DocumentProto>(place, r);
        case 6:
            return make<UsableObjectProto<0x4>>(place, r);
        case 7:
            return make<LauncherProto>(place, r);
        case 8:
            return make<EnchantmentProto>(place, r);
        case 9:
            return make<IntangibleProto<IU::proximity>>(place, r);
        case 10:
            return make<UsableObjectProto<0x8>>(place, r);
        case 11:
        case 17:
            return make<MentalObjectProto<0x200>>(place, r);
        case 12:
        case 18:
        case 23:
        case 27:
            return make<IntangibleContainerProto>(place, r);
        case 14:
            return make<KeyProto>(place, r);
        case 16:
            return make<UnopenableObjectProto>(place, r);
        case 19:
            return make<IntangibleProto<IU::none>>(place, r);
        case 20:
            return make<IntangibleProto<IU::base>>(place, r);
        case 21:
            return make<PhysicalContainerProto>(place, r);
        case 22:
            return make<MentalObjectProto<0x400>>(place, r);
        case 24:
            return make<ScrollProto>(place, r);
        case 25:
            return make<ShieldProto>(place, r);
        case 26:
            return make<SkillProto>(place, r);
        case 28:
            return make<MeleeWeaponProto<1>>(place, r);
        case 32:
            return make<TargetingObjectProto>(place, r);
        case 33:
            return make<WandProto>(place, r);
        // Numbers without a case, such as 3, 13 or 15, still get a working prototype, so no entry
        // is left unbuilt.
        default:
            return make<PhysicalObjectProto>(place, r);
    }
}

void ProtoObj::getColorTable(uint8_t* block) {
    buildColorTable(block, colorMap, 4);
}

OrientedSprite ProtoObj::getOrientedSprite(const GameObject* obj, int16_t view, int16_t count) {
    OrientedSprite sprite;
    sprite.mirrored = (flags & protoMirrored) != 0;
    // An open object uses the sprite right after its closed one, if its kind has such a sprite.
    int16_t open = (flags & protoOpenSprite) && (obj->objectFlags & isOpen) ? 1 : 0;
    if (view == 0 && (obj->objectFlags & isMoving) && isMissile() && obj->missileFacing < 16) {
        uint8_t f = obj->missileFacing;
        sprite.bank = OrientedSprite::missileBank;
        // Sixteen facings share nine sprites. Facings 0 to 7 use their own number; 8 to 15 count
        // back down mirrored, so 8 gives 8, 12 gives 4 and 15 gives 1.
        if (f < 8) {
            sprite.number = f;
        } else {
            sprite.number = static_cast<int16_t>(16 - f);
            sprite.mirrored = true;
        }
        return sprite;
    }
    // A stack shows more items the more it holds.
    const int16_t step = static_cast<int16_t>(open + obj->stackSpriteOffset(count));
    // With groundSprite 40, an open object and a stack offset of 2, the number is 40 + 1 + 2 = 43.
    if (view == 0)
        sprite.number = static_cast<int16_t>(groundSprite + step);
    else if (view == 1 || view == 2)
        sprite.number = static_cast<int16_t>(iconSprite + step);
    else
        return sprite;
    // Set only once a view has matched; other views return earlier with the bank still none.
    sprite.bank = OrientedSprite::objectBank;
    return sprite;
}

bool ProtoObj::updateState(ObjectID id) {
    GameObject* obj = GameObject::objectAddress(id);
    if (GameWorld* w = obj->world()) {
        // The clamped sector: an object outside the world lies in a border sector.
        Sector* sector = w->sectorOf(obj->location);
        // An active sector keeps the object as it is. Having no world, no sector or an inactive
        // sector leads to deactivation below, and the answer is true either way.
        if (sector && sector->activationCount != 0)
            return true;
    }
    obj->deactivate();
    return true;
}
