// The sprites' start-up step: the four groups, the sets kept for the whole
// run, the scratch heap and the appearance cache.
#include "world/sprites/spritesets.h"

#include "core/errors/errors.h"
#include "core/resources/resources.h"
#include "world/map/quickmem.h"
#include "world/sprites/appearance.h"
#include "world/worldstate.h"

ResourceContext* spriteRes = nullptr;
ResourceContext* frameRes = nullptr;
ResourceContext* poseRes = nullptr;
ResourceContext* schemeRes = nullptr;

RMemHandle objectSprites = nullptr;
RMemHandle mentalSprites = nullptr;
RMemHandle missileSprites = nullptr;
RMemHandle weaponSprites[kWeaponSpriteSets] = {};

namespace {

// A group of the imagery file, or null when the file has none.
ResourceContext* openSpriteGroup(char a, char b, char c, char d, const char* label) {
    const RES_ID id = MAKE_ID(a, b, c, d);
    // The size is asked first, so a missing group gives null here and each caller decides how to
    // fail.
    return resFile != nullptr && resFile->size(id) > 0 ? resFile->openGroup(id, label) : nullptr;
}

// Nulls the caller's pointer through the reference, so closing a group twice, or one that never
// opened, does nothing.
void closeSpriteGroup(ResourceContext*& group) {
    if (group != nullptr)
        group->parent()->closeGroup(group);
    group = nullptr;
}

// Needs spriteRes still open whenever the handle is not null, because the release goes through
// that group.
void releaseSet(RMemHandle& set) {
    if (set != nullptr) {
        RMemUnlockHandle(set);
        spriteRes->release(set);
    }
    set = nullptr;
}

// Fills the globals one by one and may throw part way, leaving the earlier ones set; initSprites
// relies on cleanupSprites to undo them. The groups are opened first because the sets are loaded
// from spriteRes.
void loadSets() {
    spriteRes = openSpriteGroup('S', 'P', 'R', 'I', "sprite resources");
    if (spriteRes == nullptr)
        throw EngineError("Error accessing sprite resource group.\n");
    frameRes = openSpriteGroup('F', 'R', 'M', 'L', "frame resources");
    VERIFY_TEXT(frameRes && frameRes->valid(), "frameRes && frameRes->valid");
    poseRes = openSpriteGroup('P', 'O', 'S', 'E', "pose resources");
    VERIFY_TEXT(poseRes && poseRes->valid(), "poseRes && poseRes->valid");
    schemeRes = openSpriteGroup('S', 'C', 'H', 'M', "scheme resources");
    VERIFY_TEXT(schemeRes && schemeRes->valid(), "schemeRes && schemeRes->valid");

    objectSprites = spriteRes->load(MAKE_ID('O', 'B', 'J', 'S'), "object sprites");
    VERIFY(objectSprites);
    mentalSprites = spriteRes->load(MAKE_ID('M', 'E', 'N', 'T'), "mental sprites");
    VERIFY(mentalSprites);
    // Neither these nor the missile set are verified. A null handle becomes an empty set in
    // spriteSetOf, so looking up a sprite in it just gives false.
    for (int n = 0; n < kWeaponSpriteSets; ++n)
        weaponSprites[n] =
            spriteRes->load(numberedId(MAKE_ID('W', 'P', 'N', 0), uint8_t(n)), "weapon sprite set");
    missileSprites = spriteRes->load(MAKE_ID('M', 'I', 'S', 'S'), "missle sprites");
}

}  // namespace

void initSprites() {
    try {
        loadSets();
        quickMem.init();
        initAppearances();
    } catch (...) {
        // Runs after a failure at any step, so cleanupAppearances and quickMem.term are also
        // called when their own init was never reached.
        cleanupSprites();
        throw;
    }
}

// Undoes initSprites in reverse order. The sets must be released before the groups close, and the
// null checks let it run on a half-finished start.
void cleanupSprites() {
    cleanupAppearances();
    quickMem.term();
    if (spriteRes != nullptr) {
        releaseSet(objectSprites);
        releaseSet(mentalSprites);
        for (RMemHandle& set : weaponSprites)
            releaseSet(set);
    }
    // Closing the groups frees what is still loaded of them.
    missileSprites = nullptr;
    closeSpriteGroup(schemeRes);
    closeSpriteGroup(poseRes);
    closeSpriteGroup(frameRes);
    closeSpriteGroup(spriteRes);
}

// The result points into the handle's block and owns nothing, so it, and each Sprite taken from
// it, is good only while that block stays loaded and in place.
SpriteSet spriteSetOf(RMemHandle handle) {
    if (handle == nullptr || *handle == nullptr)
        return {};
    return {static_cast<const uint8_t*>(*handle), uint32_t(RMemPtrSize(*handle))};
}

// The set number is tested before it indexes the array; the frame number is left to
// SpriteSet::sprite, which refuses negative and too large ones.
bool weaponSprite(int16_t set, int16_t frame, Sprite& out) {
    return set >= 0 && set < kWeaponSpriteSets &&
           spriteSetOf(weaponSprites[set]).sprite(frame, out);
}
