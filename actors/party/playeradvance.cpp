// The growth and recovery of a brother's attributes: skills and vitality
// that grow with use, mana that comes back and raises its maximum, lowered
// skills that come back, and the skill levels of skill prototypes.
#include <algorithm>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "core/services/screens.h"
#include "objects/prototypes/protoclasses.h"

namespace {

// The names of the skills in the advancement message; only the named ones
// ever advance.
constexpr const char* kSkillNames[] = {"archery skill",
                                       "swordcraft skill",
                                       "shieldcraft skill",
                                       "bludgeon skill",
                                       "",
                                       "spellcraft",
                                       "",
                                       "agility",
                                       "brawn"};

// The code letter of a skill prototype (its spell number) names a skill,
// vitality, or no level at all.
constexpr int16_t kVitalityCode = '_';
constexpr int16_t kNoLevelCode = '`';

// The code letters of skills 0 to 12.
constexpr char kSkillCodes[] = "VWXYZ[\\]^TRUS";

int16_t skillIndexOf(int16_t code) {
    for (int16_t i = 0; i < kSkillCount; i++)
        if (kSkillCodes[i] == code)
            return i;
    throw EngineError("Invalid case detected: Player-getSkillLevel() = %d", code);
}

int16_t clampSkill(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, 0, 100));
}

}  // namespace

void PlayerActor::skillAdvance(uint8_t skill, uint8_t points, int16_t uses) {
    VERIFY(skill < kSkillCount);
    uint8_t& base = baseStats.skills[skill];
    const int16_t chance = static_cast<int16_t>(100 - clampSkill(base));
    if (qzv2::rand() % 100 >= chance)
        return;
    const int16_t oldLevel = base / 5;
    advanceCtr[skill] = static_cast<uint8_t>(advanceCtr[skill] + points * uses);
    const int16_t whole = advanceCtr[skill] / 5;
    advanceCtr[skill] %= 5;
    base = static_cast<uint8_t>(clampSkill(base + whole));
    if (base / 5 != oldLevel && skill < std::size(kSkillNames))
        statusMsg("%s's %s has increased.", getActor()->objName(), kSkillNames[skill]);
}

void PlayerActor::vitalityAdvance(uint8_t count) {
    for (int i = 0; i < count; i++) {
        if (qzv2::rand() % 256 <= baseStats.vitality)
            continue;
        if (++vitalityCtr >= 50) {
            vitalityCtr -= 50;
            baseStats.vitality++;
            statusMsg("%s's vitality has increased.", getActor()->objName());
        }
    }
    VERIFY_TEXT(baseStats.vitality < vitalityLimit,
                "baseStats.vitality < ActorAttributes::vitalityLimit");
}

void PlayerActor::recoveryUpdate() {
    // Packed fields are read and written through their records, never bound
    // to references.
    ActorAttributes& current = getEffStats();
    for (int i = 0; i < numManaTypes; i++) {
        int16_t max = baseStats.mana[i];
        const int16_t old = current.mana[i];
        if (max <= 0)
            baseStats.mana[i] = max = 1;
        if (old >= max)
            continue;
        int16_t gain = 1;
        if (max >= 120)
            gain = 3;
        else if (max >= 80 || (max >= 40 && old % 3 == 0))
            gain = 2;
        const int16_t cur = static_cast<int16_t>(std::clamp(old + gain, 0, static_cast<int>(max)));
        current.mana[i] = cur;
        if (cur >= max / 3)
            manaMemory[i] = static_cast<int16_t>(manaMemory[i] + cur - old);
        const int16_t divisor = max >= 100 ? 40 : max < 40 ? 10 : 20;
        baseStats.mana[i] = static_cast<int16_t>(max + manaMemory[i] / divisor);
        manaMemory[i] %= divisor;
    }
    for (int i = 0; i < kSkillCount; i++) {
        if (current.skills[i] >= baseStats.skills[i])
            continue;
        if (recoveryCtr[i] < 10) {
            recoveryCtr[i]++;
        } else {
            recoveryCtr[i] -= 9;
            current.skills[i]++;
        }
    }
}

int16_t PlayerActor::getSkillLevel(const SkillProto* skill, bool fromBase) const {
    const ActorAttributes& current = getEffStats();
    const int16_t code = skill->spell();
    if (code == kVitalityCode)
        return current.vitality / 5;
    if (code == kNoLevelCode)
        return 0;
    const int16_t index = skillIndexOf(code);
    const uint8_t value = fromBase ? baseStats.skills[index] : current.skills[index];
    return static_cast<int16_t>(std::clamp(value / 5, 0, 19));
}
