// Prototypes: what all objects of one kind share, read from 52-byte records,
// and through their class what the kind does. The class is chosen by the
// record's class number when the prototypes are loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/store/objects.h"

enum ContainmentBits : uint16_t {
    isTangible = 0x0001,
    isContainer = 0x0002,
    isWeapon = 0x0020,
    isIntangible = 0x0100,
    isSkill = 0x1000,
    isEnchantment = 0x2000,
};

enum ProtoFlags : uint16_t {
    protoMergeable = 0x0001,
    protoMirrored = 0x0100,
    protoOpenSprite = 0x0200,
    protoNoDisplay = 0x0400,
    protoGhosted = 0x0800,
};

// The heaviest and bulkiest prototype whose objects can be taken.
constexpr uint8_t kMostTakeable = 200;

// The record as the resource holds it, field by field.
#pragma pack(push, 1)
struct ProtoRecord {
    int16_t classNumber;
    uint16_t script;
    uint16_t nameIndex;
    int16_t iconSprite;
    int16_t groundSprite;
    uint8_t colorMap[4];
    uint8_t mass;
    uint8_t bulk;
    uint8_t radius;
    uint8_t height;
    // The kind of frame of a container's window, 0 to 3.
    int16_t bgndType;
    uint8_t unread20[2];
    int8_t lockType;
    uint8_t unread23;
    uint8_t weaponEffect;
    uint8_t unread25;
    uint8_t range;
    uint8_t unread27;
    uint8_t armourPlace;
    uint8_t damageAbsorption;
    uint8_t damageDivisor;
    uint8_t defenceBonus;
    uint8_t maxCharges;
    uint8_t chargeType;
    uint16_t flags;
    uint16_t scriptValue;
    int16_t spriteSet;
    uint16_t resistances;
    uint16_t immunities;
    uint8_t soundEntry;
    uint8_t unread45[7];
};
#pragma pack(pop)
static_assert(sizeof(ProtoRecord) == 52);
static_assert(offsetof(ProtoRecord, lockType) == 22);
static_assert(offsetof(ProtoRecord, flags) == 34);
static_assert(offsetof(ProtoRecord, soundEntry) == 44);

constexpr int32_t kProtoRecordSize = 52;
constexpr int32_t kActorProtoRecordSize = 86;
constexpr int32_t kActorPartSize = kActorProtoRecordSize - kProtoRecordSize;

// Fills a prototype record from the resource's little-endian bytes.
void readProtoRecord(ProtoRecord& record, const uint8_t* bytes);

// A sprite to draw: its number in its bank, the bank, and whether mirrored.
struct OrientedSprite {
    enum Bank : uint8_t { none, objectBank, missileBank, mentalBank };
    Bank bank = none;
    int16_t number = 0;
    bool mirrored = false;
};

// The virtual operations in their slot order. Those whose behaviour comes
// with the operations of the prototypes still answer as the base does.
class ProtoObj : public ProtoRecord {
public:
    explicit ProtoObj(const ProtoRecord& record) : ProtoRecord(record) {}
    virtual ~ProtoObj() = default;

    virtual uint16_t containmentSet() { return 0; }                // 1
    virtual bool canContain(ObjectID, ObjectID) { return false; }  // 2
    virtual bool canContainAt(ObjectID, ObjectID, const TilePoint&) { return false; }
    virtual bool isTwoHanded(ObjectID) { return false; }
    virtual bool isMissile() { return false; }  // 5
    virtual int16_t unusedQuery6() { return 2; }
    virtual bool setUseCursor(ObjectID, ObjectID) { return false; }
    virtual bool useAction(ObjectID, ObjectID) { return false; }
    virtual bool useOnAction(ObjectID, ObjectID, ObjectID) { return false; }
    virtual bool useOnTAIAction(ObjectID, ObjectID, ActiveItemID&) { return false; }  // 10
    virtual bool useOnLocationAction(ObjectID, ObjectID, const Location&) { return false; }
    virtual bool canOpen(ObjectID, ObjectID) { return false; }
    virtual bool openAction(ObjectID, ObjectID) { return false; }
    virtual bool closeAction(ObjectID, ObjectID) { return false; }
    virtual bool unusedCheck15() { return false; }  // 15
    virtual bool takeAction(ObjectID, ObjectID, int16_t) { return false; }
    virtual bool canDropAt(ObjectID, ObjectID, const Location&) { return false; }
    virtual bool dropAction(ObjectID, ObjectID, const Location&, int16_t) { return false; }
    // Base: the target's acceptDrop with dObj as the dropped object.
    virtual bool dropOnAction(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count);
    virtual bool dropOnTAIAction(ObjectID, ObjectID, ActiveItemID, const Location&, int16_t) {
        return false;
    }  // 20
    virtual bool strikeAction(ObjectID, ObjectID, ObjectID) { return false; }
    virtual bool damageAction(ObjectID, ObjectID, ObjectID) { return false; }
    virtual bool spareActionA(ObjectID, ObjectID) { return false; }
    virtual bool spareActionB(ObjectID, ObjectID, ObjectID) { return false; }
    virtual bool spareActionC(ObjectID, ObjectID) { return false; }  // 25
    // Base: acceptInsertion of the dropped object.
    virtual bool acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                                  int16_t count);
    virtual bool acceptDamageAction(ObjectID, ObjectID, int8_t, int8_t, int8_t, uint8_t, int8_t) {
        return true;
    }
    virtual bool acceptHealingAction(ObjectID, ObjectID, int8_t) { return false; }
    virtual bool acceptStrikeAction(ObjectID, ObjectID, ObjectID, uint8_t) { return true; }
    virtual bool canToggleLock(ObjectID, ObjectID, uint8_t) { return false; }  // 30
    virtual bool acceptLockToggleAction(ObjectID, ObjectID, uint8_t) { return false; }
    virtual bool acceptMixAction(ObjectID, ObjectID, ObjectID) { return false; }
    virtual bool acceptInsertionAction(ObjectID, ObjectID, ObjectID, int16_t) { return false; }
    virtual bool acceptInsertionAtAction(ObjectID, ObjectID, ObjectID, const TilePoint&, int16_t) {
        return false;
    }
    virtual void getColorTable(uint8_t* block);  // 35
    virtual OrientedSprite getOrientedSprite(const GameObject* obj, int16_t view, int16_t count);
    virtual int16_t getWeaponSprite(ObjectID, int16_t) { return -1; }
    virtual void initiateAttack(ObjectID, ObjectID) {}
    virtual void initiateDefense(ObjectID, ObjectID, ObjectID) {}
    virtual ObjectID selectMissile(ObjectID, ObjectID) { return Nothing; }  // 40
    virtual int16_t unusedQuery41() { return 0; }
    virtual bool canBlock() { return false; }
    virtual uint8_t defenseDirections() { return 0; }
    virtual uint8_t absorbDamage(uint8_t amount) { return amount; }
    virtual int16_t fightStanceAnimation(ObjectID) { return 0; }  // 45
    virtual uint8_t getHitSound(const uint8_t*) { return 0; }
    virtual bool updateState(ObjectID obj);
    // Bit n of the resistances and of the immunities, for the damage types 0
    // to 15; a blow reads the actor's own words instead.
    virtual bool isResistant(int16_t n) { return n >= 0 && n < 16 && (resistances >> n & 1); }
    virtual bool isImmune(int16_t n) { return n >= 0 && n < 16 && (immunities >> n & 1); }
    virtual int16_t effectQuery() { return 0; }  // 50
    virtual bool isInUse(ObjectID) { return false; }
    virtual bool equipQuery(ObjectID, ObjectID) { return false; }
    virtual uint8_t weaponSkillLevel(ObjectID, uint8_t& remainder) {
        remainder = 0;
        return 0;
    }
    virtual void afterStrike(ObjectID, int16_t) {}
    virtual int16_t getViewableRows() { return 6; }  // 55
    virtual int16_t getViewableCols() { return 4; }
    virtual int16_t getMaxRows() { return 8; }
    virtual int16_t getMaxCols() { return 4; }
    virtual bool canFitBulk(ObjectID, ObjectID) { return false; }
    virtual bool canFitMass(ObjectID, ObjectID) { return false; }  // 60
    virtual uint16_t massCapacity(ObjectID) { return 0; }
    virtual uint16_t bulkCapacity() { return 0; }

    uint8_t weaponEffectIndex() const { return weaponEffect; }

    // The operations on an object of this prototype (protoops.cpp). Each
    // offers the event to the object's script first and runs the class's
    // action only when the script does not handle it; a pre-check may end
    // it before the script runs.
    bool use(ObjectID dObj, ObjectID enactor);
    bool useOn(ObjectID dObj, ObjectID enactor, ObjectID item);
    bool useOnTAI(ObjectID dObj, ObjectID enactor, ActiveItemID item);
    bool useOnLocation(ObjectID dObj, ObjectID enactor, const Location& loc);
    bool open(ObjectID dObj, ObjectID enactor);
    bool close(ObjectID dObj, ObjectID enactor);
    bool take(ObjectID dObj, ObjectID enactor, int16_t count);
    bool drop(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count);
    bool dropOn(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count);
    bool dropOnTAI(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                   int16_t count);
    bool strike(ObjectID dObj, ObjectID enactor, ObjectID item);
    bool damage(ObjectID dObj, ObjectID enactor, ObjectID target);
    // Three operations that no class acts on; a script may still answer them.
    bool spareOperationA(ObjectID dObj, ObjectID enactor);
    bool spareOperationB(ObjectID dObj, ObjectID enactor, ObjectID item);
    bool spareOperationC(ObjectID dObj, ObjectID enactor);
    bool acceptDrop(ObjectID dObj, ObjectID enactor, ObjectID droppedObj, int16_t count);
    bool acceptDamage(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t kind, int8_t dice,
                      uint8_t sides, int8_t perDieBonus);
    bool acceptHealing(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t dice, uint8_t sides,
                       int8_t perDieBonus);
    bool acceptStrike(ObjectID dObj, ObjectID enactor, ObjectID strikingObj, uint8_t skillLevel);
    bool acceptLockToggle(ObjectID dObj, ObjectID enactor, uint8_t keyCode);
    bool acceptMix(ObjectID dObj, ObjectID enactor, ObjectID mixObj);
    bool acceptInsertion(ObjectID dObj, ObjectID enactor, ObjectID item, int16_t count);
    bool acceptInsertionAt(ObjectID dObj, ObjectID enactor, ObjectID item, const TilePoint& where,
                           int16_t count);

    // Script method `method` of dObj with the standard words (0 and 3 dObj,
    // 2 the enactor, 4 the item, 10 the value); answers the script's answer,
    // 2 when it did not handle the event.
    static int16_t runStdMethod(int16_t method, ObjectID dObj, ObjectID enactor, ObjectID item);
    static int16_t runStdMethodWithValue(int16_t method, ObjectID dObj, ObjectID enactor,
                                         ObjectID item, int16_t value);
};

// Whether the prototype's objects stack, each counted in its massCount; a
// record without a prototype makes no stack.
inline bool isMergeable(const ProtoObj* p) {
    return p != nullptr && (p->flags & protoMergeable) != 0;
}
inline bool isMergeableObject(const GameObject* obj) {
    return isMergeable(obj->proto());
}
// The items an object stands for: its stack's size, or 1.
inline int16_t itemCount(const GameObject* obj) {
    return isMergeableObject(obj) ? obj->massCount : int16_t(1);
}

// An actor prototype: the shared record, then the actor part, which belongs
// to the actors and is carried unread. What an actor does in the operations
// that read its record is defined with the actors (actors/record/actorproto.cpp).
class ActorProto : public ProtoObj {
public:
    ActorProto(const ProtoRecord& record, const uint8_t* actorPart);
    uint16_t containmentSet() override { return isWeapon; }
    int16_t getViewableRows() override { return 3; }
    int16_t getViewableCols() override { return 3; }
    int16_t getMaxRows() override { return 3; }
    int16_t getMaxCols() override { return 3; }
    bool canContain(ObjectID dObj, ObjectID item) override;
    bool canContainAt(ObjectID dObj, ObjectID item, const TilePoint&) override {
        return canContain(dObj, item);
    }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool canOpen(ObjectID dObj, ObjectID enactor) override;
    bool openAction(ObjectID dObj, ObjectID enactor) override;
    bool closeAction(ObjectID dObj, ObjectID enactor) override;
    bool acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID item, int16_t count) override;
    bool acceptInsertionAtAction(ObjectID dObj, ObjectID enactor, ObjectID item,
                                 const TilePoint& where, int16_t count) override;
    bool updateState(ObjectID obj) override;
    // The body as a weapon and the actor as the target of blows
    // (actors/actorbody.cpp, actors/combat/actordamage.cpp).
    bool strikeAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool damageAction(ObjectID dObj, ObjectID enactor, ObjectID target) override;
    bool acceptDamageAction(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t kind,
                            int8_t dice, uint8_t sides, int8_t perDieBonus) override;
    bool acceptHealingAction(ObjectID dObj, ObjectID enactor, int8_t amount) override;
    bool acceptStrikeAction(ObjectID dObj, ObjectID enactor, ObjectID strikingObj,
                            uint8_t skillLevel) override;
    void initiateAttack(ObjectID attacker, ObjectID target) override;
    uint8_t getHitSound(const uint8_t* entry) override;
    void afterStrike(ObjectID actor, int16_t points) override;
    bool canFitBulk(ObjectID actor, ObjectID item) override;
    bool canFitMass(ObjectID actor, ObjectID item) override;
    uint16_t massCapacity(ObjectID actor) override;
    uint16_t bulkCapacity() override { return static_cast<uint16_t>(bulk * 4); }
    // The actor spoken to by the enactor: its script's answer to the topic
    // of being spoken to.
    uint8_t useActor(ObjectID dObj, ObjectID enactor);

    uint8_t actorPart[kActorPartSize];
};

// Builds the prototype of a record's class at `place`, a block of
// kObjectProtoEntrySize bytes.
ProtoObj* constructProto(void* place, const ProtoRecord& record);
extern const size_t kObjectProtoEntrySize;

// The two prototype arrays, loaded at start for the whole run.
extern uint8_t* objectProtos;
extern int16_t objectProtoCount;
extern ActorProto* actorProtos;
extern int16_t actorProtoCount;
inline ProtoObj* objectProto(int32_t i) {
    return reinterpret_cast<ProtoObj*>(objectProtos + i * kObjectProtoEntrySize);
}
inline ProtoObj* actorProto(int32_t i) {
    return actorProtos + i;
}
// The object sound table, four bytes an entry, and its count of entries.
extern uint8_t* objectSoundFXTable;
extern int32_t objectSoundFXEntries;

// The prototype from which enchantments are made; -1 when there is none.
extern int16_t enchantmentProto;
