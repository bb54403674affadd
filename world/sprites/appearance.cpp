/*
 * Decodes the byte lists that describe how actors look and keeps a fixed pool of appearance
 * records on a list that runs from least to most recently requested. A load first searches that
 * list for the id and otherwise refills the first record with no users, requesting its sprite
 * banks before its two lists. The decoders hand out copies of whole records only, so a bad index
 * gives false instead of a read past the end. initAppearances must have linked the pool before
 * anything is loaded.
 */
#include "world/sprites/appearance.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/time/gamerate.h"
#include "world/sprites/spritesets.h"

namespace {

ActorAppearance appearances[kAppearanceCount];
LinkedList cache;

// The bank number goes into the top byte of the id, which is 0 in the id itself: bank 3 of
// 0x00414243 is 0x03414243.
constexpr uint32_t kBankIdStep = 1u << 24;

// The cast holds only for pool records, so the loops over the cache stop at the node whose next is
// null before casting it.
ActorAppearance* recordOf(ListNode* node) {
    return static_cast<ActorAppearance*>(node);
}

RMemHandle loadList(ResourceContext* group, RES_ID id, const char* label) {
    RMemHandle list = group->load(id, label);
    RMemUnlockHandle(list);
    return list;
}

// Clears the caller's handle even when there is no group, so a second call does nothing.
void releaseTo(ResourceContext* group, RMemHandle& handle) {
    if (handle != nullptr && group != nullptr)
        group->release(handle);
    handle = nullptr;
}

}  // namespace

// For example, 0x08 alone gives right, body, left; 0x18 gives body, left, right; adding 0x20 swaps
// the last two.
std::array<PosePart, 3> posePartOrder(uint16_t flags) {
    const bool leftInFront = flags & kPoseLeftInFront;
    const bool rightInFront = flags & kPoseRightInFront;
    if (leftInFront && rightInFront)
        return flags & kPoseRightBetween ? std::array{kPoseBody, kPoseRight, kPoseLeft}
                                         : std::array{kPoseBody, kPoseLeft, kPoseRight};
    if (leftInFront)
        return {kPoseRight, kPoseBody, kPoseLeft};
    if (rightInFront)
        return {kPoseLeft, kPoseBody, kPoseRight};
    return {kPoseRight, kPoseLeft, kPoseBody};
}

uint32_t PoseList::posesAt() const {
    return size_ >= kAnimationsAt ? getLE32(bytes_ + 4) : 0;
}

// With poses at byte 72 of a 100-byte list, (72 - 8) / 32 gives 2 animations and (100 - 72) / 14
// gives 2 poses; a partial record at the end is not counted.
int32_t PoseList::animationCount() const {
    if (bytes_ == nullptr || size_ < kAnimationsAt)
        return 0;
    // The animations end where the poses begin, when they begin behind them.
    const uint32_t end = posesAt() >= kAnimationsAt ? std::min(posesAt(), size_) : size_;
    return int32_t((end - kAnimationsAt) / kAnimationSize);
}

int32_t PoseList::poseCount() const {
    if (bytes_ == nullptr || size_ < kAnimationsAt || posesAt() > size_)
        return 0;
    return int32_t(std::min<uint32_t>((size_ - posesAt()) / kPoseSize, INT32_MAX));
}

bool PoseList::animation(int32_t index, ActorAnimation& out) const {
    if (index < 0 || index >= animationCount())
        return false;
    const uint8_t* record = bytes_ + kAnimationsAt + kAnimationSize * uint32_t(index);
    // The eight starts fill bytes 0 to 15 and the eight counts bytes 16 to 31, so facing 3 reads
    // bytes 6 and 22.
    for (int f = 0; f < kFacings; ++f) {
        out.start[f] = int16_t(getLE16(record + 2 * f));
        out.count[f] = getLE16(record + 2 * kFacings + 2 * f);
    }
    return true;
}

bool PoseList::pose(int32_t index, ActorPose& out) const {
    if (index < 0 || index >= poseCount())
        return false;
    const uint8_t* record = bytes_ + posesAt() + kPoseSize * uint32_t(index);
    out.flags = getLE16(record);
    out.actorFrameIndex = record[2];
    out.actorFrameBank = record[3];
    out.leftObjectIndex = record[4];
    out.rightObjectIndex = record[5];
    // The offsets are signed: 0xFFFE means -2.
    out.leftObjectOffset = {int16_t(getLE16(record + 6)), int16_t(getLE16(record + 8))};
    out.rightObjectOffset = {int16_t(getLE16(record + 10)), int16_t(getLE16(record + 12))};
    return true;
}

bool ColorSchemeList::ramps(int32_t index, uint8_t (&out)[kSchemeRamps]) const {
    if (index < 0 || index >= count())
        return false;
    std::copy_n(bytes_ + kSchemeSize * uint32_t(index), kSchemeRamps, out);
    return true;
}

bool ColorSchemeList::speechByte(int32_t index, uint8_t& out) const {
    if (index < 0 || index >= count())
        return false;
    out = bytes_[kSchemeSize * uint32_t(index) + kSchemeRamps];
    return true;
}

// The record must already be linked in the cache. Even an empty mask moves it to the tail and
// drops purged handles; loaded banks outside the mask are kept.
void ActorAppearance::requestBanks(uint32_t mask) {
    statusLinePrintf(2, "Loading Banks: %x", mask);
    ListNode::remove(this);
    cache.addTail(this);
    for (int bank = 0; bank < kSpriteBanks; ++bank) {
        RMemHandle& handle = spriteBanks[bank];
        // Has to come before the null test, or a bank whose memory was taken back would still
        // count as loaded.
        disposePurgedHandle(handle);
        if (handle == nullptr && (mask & (1u << bank))) {
            handle = spriteRes->load(id + kBankIdStep * uint32_t(bank), "sprite bank", false, true);
            RMemUnlockHandle(handle);
        }
    }
}

// Both the handle and the block it points to can be null. The result points straight into that
// block, so take it afresh for each use.
PoseList ActorAppearance::poses() const {
    if (poseList == nullptr || *poseList == nullptr)
        return {};
    return {static_cast<const uint8_t*>(*poseList), uint32_t(RMemPtrSize(*poseList))};
}

ColorSchemeList ActorAppearance::schemes() const {
    if (schemeList == nullptr || *schemeList == nullptr)
        return {};
    return {static_cast<const uint8_t*>(*schemeList), uint32_t(RMemPtrSize(*schemeList))};
}

bool ActorAppearance::bankSprite(int32_t bank, int32_t frame, Sprite& out) const {
    return bank >= 0 && bank < kSpriteBanks && spriteSetOf(spriteBanks[bank]).sprite(frame, out);
}

void ActorAppearance::forget() {
    for (RMemHandle& bank : spriteBanks)
        releaseTo(spriteRes, bank);
    releaseTo(poseRes, poseList);
    releaseTo(schemeRes, schemeList);
}

ActorAppearance* loadActorAppearance(RES_ID id, uint32_t banksNeeded) {
    for (ListNode* node = cache.head; node->next != nullptr; node = node->next) {
        ActorAppearance* record = recordOf(node);
        // A blank record has id 0 too, so the pose list tells whether the record was really
        // filled. A match with no users is taken up again without reloading its lists.
        if (record->id == id && record->poseList != nullptr) {
            record->useCount++;
            record->requestBanks(banksNeeded);
            return record;
        }
    }
    ActorAppearance* free = nullptr;
    // Searching from the head finds the least recently requested free record; release leaves a
    // record's position unchanged.
    for (ListNode* node = cache.head; node->next != nullptr && !free; node = node->next)
        if (recordOf(node)->useCount == 0)
            free = recordOf(node);
    if (free == nullptr)
        throw EngineError("All ActorAppearance records are in use!\n");

    // The old handles go back before the new id is set, and the id must be set before
    // requestBanks, which builds the bank ids from it.
    free->forget();
    free->useCount = 1;
    free->id = id;
    free->requestBanks(banksNeeded);
    free->poseList = loadList(poseRes, id, "pose list");
    free->schemeList = loadList(schemeRes, id, "scheme list");
    return free;
}

// The record must be null or belong to the pool: the first gives 1, the last 32.
uint32_t appearanceHandle(const ActorAppearance* record) {
    return record ? uint32_t(record - appearances) + 1 : 0;
}

ActorAppearance* appearanceOfHandle(uint32_t handle) {
    return handle >= 1 && handle <= kAppearanceCount ? &appearances[handle - 1] : nullptr;
}

void initAppearances() {
    cache.clear();
    for (ActorAppearance& record : appearances) {
        // Overwrites handles without releasing them, so loaded records need forget first, as
        // cleanupAppearances does.
        record = ActorAppearance();
        cache.addTail(&record);
    }
}

void cleanupAppearances() {
    for (ActorAppearance& record : appearances)
        record.forget();
    initAppearances();
}
