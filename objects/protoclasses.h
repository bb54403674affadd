// The prototype classes. Each class number of the records is a class of its
// own; numbers that share behaviour share a template and differ only in the
// kind bit they answer. None adds data, so every object prototype takes the
// same room in its array.
#pragma once

#include "objects/protos.h"

class PhysicalObjectProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isTangible; }
};

class DocumentBaseProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x81; }
};
class DocumentProto : public DocumentBaseProto {
    using DocumentBaseProto::DocumentBaseProto;
};
class ScrollProto : public DocumentBaseProto {
    using DocumentBaseProto::DocumentBaseProto;
};

template <uint16_t Kind>
class UsableObjectProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | Kind; }
};

class KeyProto : public PhysicalObjectProto {
    using PhysicalObjectProto::PhysicalObjectProto;
};
class UnopenableObjectProto : public PhysicalObjectProto {
    using PhysicalObjectProto::PhysicalObjectProto;
};
class TargetingObjectProto : public PhysicalObjectProto {
    using PhysicalObjectProto::PhysicalObjectProto;
};

class ArmourProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x51; }
};

class ShieldProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return 0x51; }
    bool canBlock() override { return true; }
    uint8_t defenseDirections() override { return 0x3; }
    uint8_t getHitSound(const uint8_t* soundEntry) override { return soundEntry[2]; }
};

class PhysicalContainerProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | isContainer; }
    int16_t getViewableRows() override { return 4; }
    int16_t getViewableCols() override { return 4; }
};

class WeaponProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    uint16_t containmentSet() override { return isTangible | isWeapon; }
};

class MeleeWeaponBaseProto : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    bool canBlock() override { return true; }
    uint8_t defenseDirections() override { return 0x1; }
    uint8_t getHitSound(const uint8_t* soundEntry) override { return soundEntry[2]; }
};
// The weapon skill that a melee weapon trains.
template <int Skill>
class MeleeWeaponProto : public MeleeWeaponBaseProto {
public:
    using MeleeWeaponBaseProto::MeleeWeaponBaseProto;
    static constexpr int kSkill = Skill;
};

class MissileBaseProto : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    bool isMissile() override { return true; }
};
class MissileProto : public MissileBaseProto {
    using MissileBaseProto::MissileBaseProto;
};
class LauncherProto : public WeaponProto {
    using WeaponProto::WeaponProto;
};
class WandProto : public WeaponProto {
    using WeaponProto::WeaponProto;
};

// --- Intangible objects: mental objects, skills, enchantments (mentalprotos.cpp,
// skillprotos.cpp, intangibleupdates.cpp) ---

// How an intangible object of the class is updated each step.
enum class IntangibleUpdate { base, proximity, none };
template <IntangibleUpdate Update>
class IntangibleProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible; }
    bool updateState(ObjectID obj) override;
};

// Skills, spells and ideas: kept in the mental containers, where a drop
// leaves a placeholder copy and the object stays where it was.
template <uint16_t Kind>
class MentalObjectProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | Kind; }
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool takeAction(ObjectID dObj, ObjectID enactor, int16_t count) override;
    bool canDropAt(ObjectID dObj, ObjectID enactor, const Location& loc) override;
    bool dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) override;
    bool acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                          int16_t count) override;
    void getColorTable(uint8_t* block) override;
    OrientedSprite getOrientedSprite(const GameObject* obj, int16_t view, int16_t count) override;

protected:
    // The drop into a holder that is not a world: a placeholder copy goes
    // in. With `offerToHolder` the holder's script sees the insertion first.
    bool dropPlaceholder(ObjectID dObj, ObjectID enactor, const Location& loc, bool offerToHolder);
};

// A skill or spell: its lock type is its spell number.
class SkillProto : public MentalObjectProto<isSkill> {
public:
    using MentalObjectProto::MentalObjectProto;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool useOnAction(ObjectID dObj, ObjectID enactor, ObjectID item) override;
    bool useOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID& item) override;
    bool useOnLocationAction(ObjectID dObj, ObjectID enactor, const Location& loc) override;
    bool canDropAt(ObjectID, ObjectID, const Location&) override { return true; }
    bool dropAction(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) override;
    bool dropOnAction(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) override;
    bool dropOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                         int16_t count) override;
    // The spell's effect, run by the casting motion at its cast frame.
    virtual bool implementAction(ObjectID enactor, ObjectID target);
    virtual bool implementOnTAIAction(ObjectID enactor, ActiveItemID item);
    virtual bool implementOnLocationAction(ObjectID enactor, const Location& loc);

    int16_t spell() const { return lockType; }
};

class IntangibleContainerProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | isContainer; }
    bool canContain(ObjectID dObj, ObjectID item) override;
    bool useAction(ObjectID dObj, ObjectID enactor) override;
    bool canOpen(ObjectID dObj, ObjectID enactor) override;
    bool openAction(ObjectID dObj, ObjectID enactor) override;
    bool closeAction(ObjectID dObj, ObjectID enactor) override;
};

class EnchantmentProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isEnchantment; }
    bool updateState(ObjectID obj) override;
};
