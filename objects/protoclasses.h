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

// How an intangible object of the class is updated each step.
enum class IntangibleUpdate { base, proximity, none };
template <IntangibleUpdate Update>
class IntangibleProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible; }
};

template <uint16_t Kind>
class MentalObjectProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | Kind; }
};

class SkillProto : public MentalObjectProto<isSkill> {
    using MentalObjectProto::MentalObjectProto;
};

class IntangibleContainerProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isIntangible | isContainer; }
};

class EnchantmentProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    uint16_t containmentSet() override { return isEnchantment; }
};
