// Actor appearances: for each kind of actor, its pose list, its colour
// schemes and up to 14 sprite banks, kept in a cache of 32 records ordered
// from the least recently requested. Banks are purgeable: the memory manager
// may take them back whenever they are not in use, and the display asks for
// them again when it finds them gone.
#pragma once

#include <array>
#include <cstdint>

#include "core/memory/lists.h"
#include "core/resources/resfile.h"
#include "world/sprites/sprite.h"

constexpr int kSpriteBanks = 14;
constexpr int kAppearanceCount = 32;
constexpr int kFacings = 8;
constexpr int kSchemeRamps = 11;

// An animation of the pose list: for each facing, its first pose and its
// number of frames.
struct ActorAnimation {
    int16_t start[kFacings];
    uint16_t count[kFacings];
};

enum ActorPoseFlags : uint16_t {
    kPoseMirrorBody = 0x01,
    kPoseMirrorLeft = 0x02,
    kPoseMirrorRight = 0x04,
    kPoseLeftInFront = 0x08,
    kPoseRightInFront = 0x10,
    // With both objects in front: the right one between the body and the left.
    kPoseRightBetween = 0x20,
};

// One pose: the body's sprite, the frames of what the hands hold, and where
// their anchors lie from the body's.
struct ActorPose {
    uint16_t flags;
    uint8_t actorFrameIndex;
    uint8_t actorFrameBank;
    uint8_t leftObjectIndex;
    uint8_t rightObjectIndex;
    Point16 leftObjectOffset;
    Point16 rightObjectOffset;
};

// The parts of an actor's composite in the order a pose's flags give
// them, the first drawn first: an object in front of the body after it, one
// behind before it; of two behind, the right one first; of two in front,
// the left one first unless the right one goes between.
enum PosePart : uint8_t { kPoseBody, kPoseLeft, kPoseRight };
std::array<PosePart, 3> posePartOrder(uint16_t flags);

// A pose list's bytes: an unused word, the byte offset of the poses, from
// byte 8 the animations (32 bytes each) and at the offset the poses (14
// bytes each). Only records that lie whole inside the list are found.
class PoseList {
public:
    static constexpr uint32_t kAnimationsAt = 8;
    static constexpr uint32_t kAnimationSize = 32;
    static constexpr uint32_t kPoseSize = 14;

    PoseList() = default;
    PoseList(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

    int32_t animationCount() const;
    int32_t poseCount() const;
    bool animation(int32_t index, ActorAnimation& out) const;
    bool pose(int32_t index, ActorPose& out) const;

private:
    uint32_t posesAt() const;

    const uint8_t* bytes_ = nullptr;
    uint32_t size_ = 0;
};

// A scheme list's bytes: records of 44 bytes, whose first 11 bytes are the
// colour ramp numbers of an actor's colour table.
class ColorSchemeList {
public:
    static constexpr uint32_t kSchemeSize = 44;

    ColorSchemeList() = default;
    ColorSchemeList(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

    int32_t count() const { return bytes_ ? int32_t(size_ / kSchemeSize) : 0; }
    // The ramps of scheme `index`; false when the list has no such scheme.
    bool ramps(int32_t index, uint8_t (&out)[kSchemeRamps]) const;
    // Byte 11 of scheme `index`, from which the actor's speech colour comes;
    // false when the list has no such scheme.
    bool speechByte(int32_t index, uint8_t& out) const;

private:
    const uint8_t* bytes_ = nullptr;
    uint32_t size_ = 0;
};

class ActorAppearance : public ListNode {
public:
    int16_t useCount = 0;
    RES_ID id = 0;  // its top byte is 0
    RMemHandle poseList = nullptr;
    RMemHandle schemeList = nullptr;
    RMemHandle spriteBanks[kSpriteBanks] = {};  // bank i: sprite set id + i * 2^24

    // Loads the banks of the mask that are not loaded, forgetting those the
    // memory manager took back, and moves the record to the tail of the cache.
    void requestBanks(uint32_t mask);
    // One actor less holds the record.
    void release() { --useCount; }

    PoseList poses() const;
    ColorSchemeList schemes() const;
    // Sprite `frame` of a bank; false when the bank is not 0..13, is not
    // loaded or was taken back, or has no such sprite.
    bool bankSprite(int32_t bank, int32_t frame, Sprite& out) const;

    // Gives the lists and banks back to their groups.
    void forget();
};

// The appearance of `id` with the banks of the mask requested: the cached
// record when there is one, else the least recently requested record no
// actor holds, loaded anew. All 32 held: "All ActorAppearance records are
// in use!\n".
ActorAppearance* loadActorAppearance(RES_ID id, uint32_t banksNeeded);

// A record as the 32-bit handle that an actor record keeps in place of a
// pointer: 1 to 32, 0 for none; a handle outside that range gives null.
uint32_t appearanceHandle(const ActorAppearance* record);
ActorAppearance* appearanceOfHandle(uint32_t handle);

// The cache's records, all free; set up by the sprites' start-up step after
// the groups are open, and emptied before they close.
void initAppearances();
void cleanupAppearances();
