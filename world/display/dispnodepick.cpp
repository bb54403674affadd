// Picking: which object of the last frame drawn lies under a point of the
// map view, judged by the pixels of its sprite.
#include <algorithm>
#include <climits>

#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "objects/prototypes/protos.h"
#include "world/display/dispnode.h"
#include "world/neighbours/actors.h"
#include "world/sprites/spritesets.h"

namespace {

// How far beside a thin sprite a point still picks it.
constexpr int16_t kPickSlack = 6;

// The column of the sprite's row hit at `offset`: the point's own when it is
// opaque; with `nearby`, else the first opaque one within the slack; -1 for
// none.
int16_t hitColumn(const Sprite& sprite, bool mirrored, Point16 offset, bool nearby) {
    if (spritePixel(sprite, mirrored, offset) != 0)
        return offset.x;
    if (!nearby)
        return -1;
    const int16_t from = std::max<int16_t>(0, int16_t(offset.x - kPickSlack));
    const int16_t to =
        std::min<int16_t>(int16_t(sprite.size.x - 1), int16_t(offset.x + kPickSlack));
    for (int16_t x = from; x <= to; ++x)
        if (spritePixel(sprite, mirrored, {x, offset.y}) != 0)
            return x;
    return -1;
}

// The sprite a node was drawn with: a plain object's own, an actor's body
// in the pose last drawn, its bank locked until `locked` is unlocked.
bool drawnSprite(GameObject* obj, Sprite& sprite, bool& mirrored, RMemHandle& locked) {
    if (!isActor(obj)) {
        const OrientedSprite which = obj->proto()->getOrientedSprite(obj, 0, -1);
        mirrored = which.mirrored;
        return orientedSprite(which, sprite);
    }
    ActorAppearance* app = actorAppearance(obj);
    if (!app)
        return false;
    const ActorPose pose = actorPoseInfo(obj);
    RMemHandle bank =
        pose.actorFrameBank < kSpriteBanks ? app->spriteBanks[pose.actorFrameBank] : nullptr;
    if (!bank || !RMemLockHandle(bank))
        return false;
    locked = bank;
    mirrored = (pose.flags & kPoseMirrorBody) != 0;
    return app->bankSprite(pose.actorFrameBank, pose.actorFrameIndex, sprite);
}

}  // namespace

ObjectID pickDisplayedObject(Point16 point, TilePoint& outLocation) {
    if (!spriteSetOf(objectSprites).valid())
        throw EngineError("Object sprites have been dumped!\n");
    const ObjectID world = currentWorld ? currentWorld->thisID() : Nothing;
    int32_t best = INT32_MAX;
    ObjectID result = Nothing;
    for (const DisplayNode* node = displayListHead; node; node = node->next) {
        GameObject* obj = node->object;
        if (node->type != kObjectNode || !obj || obj->IDParent() != world ||
            !node->hitRect.contains(point))
            continue;
        const int32_t nearness = obj->location.u + obj->location.v;
        if (nearness >= best)
            continue;
        Sprite sprite{};
        bool mirrored = false;
        RMemHandle locked = nullptr;
        const bool drawn = drawnSprite(obj, sprite, mirrored, locked);
        const Point16 offset = {int16_t(point.x - node->hitRect.x),
                                int16_t(point.y - node->hitRect.y)};
        const bool hit = drawn && hitColumn(sprite, mirrored, offset, result == Nothing) >= 0;
        if (locked)
            RMemUnlockHandle(locked);
        if (!hit)
            continue;
        best = nearness;
        result = obj->thisID();
        outLocation = obj->location;
        outLocation.z += std::max(0, -sprite.offset.y - offset.y);
    }
    return result;
}
