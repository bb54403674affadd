// Drawing an actor node: bubbles for a living actor deep under water,
// otherwise its body in the pose of its animation and facing, with what its
// hands hold in front of or behind it as the pose says.
#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"
#include "world/display/dispnodedraw.h"
#include "world/neighbours/actors.h"
#include "world/sprites/spritesets.h"

namespace {

constexpr int16_t kFirstBubble = 111;
constexpr int16_t kBubbleFrames = 8;

void drawBubbles(DisplayNode& node, DrawPass& pass, Point16 at) {
    GameObject* actor = node.object;
    at.y = int16_t(at.y + actor->location.z);
    const TilePoint surface = {actor->location.u, actor->location.v, 0};
    if (!inActorArea(at)) {
        notDrawn(node);
        return;
    }
    const int16_t last = actorBubbleCounter(actor);
    const int16_t bubble = last < 0 ? 0 : int16_t((last + 1) % kBubbleFrames);
    setActorBubbleCounter(actor, bubble);
    Sprite sprite{};
    spellSprites().sprite(kFirstBubble + bubble, sprite);
    static const uint8_t kBubbleRamps[4] = {1, 0, 0, 0};
    uint8_t colors[256];
    buildColorTable(colors, kBubbleRamps, 4);
    const SpriteComponent part = {&sprite, {0, 0}, colors, 0};
    drawNodeParts(node, pass, at, surface, &part, 1, part, false);
}

bool bankReady(const ActorAppearance& app, int bank) {
    return bank < kSpriteBanks && app.spriteBanks[bank] && *app.spriteBanks[bank];
}

// The pose to draw: the frame of the actor's animation, or the pose last
// drawn while the new one's bank is still to come. False when the
// appearance has no such animation or pose.
bool choosePose(ActorLook& look) {
    ActorAppearance& app = *look.appearance;
    const PoseList poses = app.poses();
    ActorAnimation anim;
    if (!poses.animation(look.animation, anim))
        return false;
    // The data's own checks on the first three facings.
    static const char* const kStartLow[3] = {"anim->start[ 0 ] >= 0", "anim->start[ 1 ] >= 0",
                                             "anim->start[ 2 ] >= 0"};
    static const char* const kStartHigh[3] = {
        "anim->start[ 0 ] < 10000", "anim->start[ 1 ] < 10000", "anim->start[ 2 ] < 10000"};
    for (int f = 0; f < 3; ++f) {
        VERIFY_TEXT(anim.start[f] >= 0, kStartLow[f]);
        VERIFY_TEXT(anim.start[f] < 10000, kStartHigh[f]);
    }
    const uint8_t facing = look.facing & (kFacings - 1);
    int16_t frame = look.frame;
    if (frame < 0 || frame >= anim.count[facing])
        frame = 0;
    ActorPose pose;
    if (!poses.pose(anim.start[facing] + frame, pose))
        return false;
    ActorPose& drawn = *look.drawnPose;
    if (!bankReady(app, pose.actorFrameBank) && bankReady(app, drawn.actorFrameBank)) {
        look.framePending = true;
    } else {
        drawn = pose;
        look.framePending = false;
    }
    // A bank the appearance cannot hold is no bank: nothing is loaded for it.
    app.requestBanks(pose.actorFrameBank < kSpriteBanks ? 1u << pose.actorFrameBank : 0);
    return true;
}

void verifyPose(const ActorPose& pose) {
    VERIFY_TEXT(pose.rightObjectOffset.x < 1000, "pose->rightObjectOffset.x < 1000");
    VERIFY_TEXT(pose.rightObjectOffset.x > -1000, "pose->rightObjectOffset.x > -1000");
    VERIFY_TEXT(pose.rightObjectOffset.y < 1000, "pose->rightObjectOffset.y < 1000");
    VERIFY_TEXT(pose.rightObjectOffset.y > -1000, "pose->rightObjectOffset.y > -1000");
    VERIFY_TEXT(pose.leftObjectOffset.x < 1000, "pose->leftObjectOffset.x < 1000");
    VERIFY_TEXT(pose.leftObjectOffset.x > -1000, "pose->leftObjectOffset.x > -1000");
    VERIFY_TEXT(pose.leftObjectOffset.y < 1000, "pose->leftObjectOffset.y < 1000");
    VERIFY_TEXT(pose.leftObjectOffset.y > -1000, "pose->leftObjectOffset.y > -1000");
}

// A part for what a hand holds: the frame of its weapon sprites the pose
// names, coloured as its prototype says. False for an empty hand, and for a
// thing whose weapon sprites lack that frame (its set may be missing from
// the imagery): the actor is drawn without it.
struct HeldPart {
    Sprite sprite{};
    uint8_t colors[256];
    SpriteComponent part;

    bool make(ObjectID held, uint8_t frame, Point16 offset, bool mirrored) {
        if (held == Nothing)
            return false;
        ProtoObj* proto = GameObject::objectAddress(held)->proto();
        if (!weaponSprite(proto->spriteSet, proto->getWeaponSprite(held, frame), sprite))
            return false;
        proto->getColorTable(colors);
        part = {&sprite, offset, colors, uint8_t(mirrored)};
        return true;
    }
};

// What the actor's record holds, drawn; the record keeps the pose drawn and
// whether its animation waits for a bank.
void drawPosed(DisplayNode& node, DrawPass& pass, Point16 at, bool ghost) {
    GameObject* actor = node.object;
    uint8_t colors[256];
    actorColorTranslation(actor, colors);
    ActorPose drawn = actorPoseInfo(actor);
    ActorLook look = {actorAppearance(actor),
                      actorFacing(actor),
                      actorAnimation(actor),
                      actorPose(actor),
                      &drawn,
                      colors,
                      actorLeftHandObject(actor),
                      actorRightHandObject(actor),
                      std::nullopt};
    drawPosedActor(node, pass, at, look, ghost);
    setActorPoseInfo(actor, drawn);
    if (look.framePending)
        setActorFramePending(actor, *look.framePending);
}

}  // namespace

void drawPosedActor(DisplayNode& node, DrawPass& pass, Point16 at, ActorLook& look, bool ghost) {
    ActorAppearance* app = look.appearance;
    if (!app || !choosePose(look))
        return;
    const ActorPose pose = *look.drawnPose;
    verifyPose(pose);
    RMemHandle bank =
        pose.actorFrameBank < kSpriteBanks ? app->spriteBanks[pose.actorFrameBank] : nullptr;
    if (!bank || !RMemLockHandle(bank))
        return;
    VERIFY_TEXT(pose.actorFrameIndex < spriteSetOf(bank).count(),
                "a->poseInfo.actorFrameIndex < ss->count");
    Sprite bodySprite{};
    app->bankSprite(pose.actorFrameBank, pose.actorFrameIndex, bodySprite);
    const SpriteComponent body = {
        &bodySprite, {0, 0}, look.colors, uint8_t((pose.flags & kPoseMirrorBody) != 0)};
    HeldPart left, right;
    const bool hasLeft = left.make(look.leftHand, pose.leftObjectIndex, pose.leftObjectOffset,
                                   pose.flags & kPoseMirrorLeft);
    const bool hasRight = right.make(look.rightHand, pose.rightObjectIndex, pose.rightObjectOffset,
                                     pose.flags & kPoseMirrorRight);

    SpriteComponent parts[3];
    int16_t count = 0;
    for (PosePart which : posePartOrder(pose.flags)) {
        if (which == kPoseBody)
            parts[count++] = body;
        else if (which == kPoseLeft && hasLeft)
            parts[count++] = left.part;
        else if (which == kPoseRight && hasRight)
            parts[count++] = right.part;
    }
    drawNodeParts(node, pass, at, node.object->location, parts, count, body, ghost);
    RMemUnlockHandle(bank);
}

void drawActor(DisplayNode& node, DrawPass& pass, Point16 at) {
    GameObject* actor = node.object;
    const int16_t depth = int16_t(-(actor->proto()->height + 8));
    if (actorVitality(actor) > 0 && actor->location.z < depth) {
        drawBubbles(node, pass, at);
        return;
    }
    if (!inActorArea(at)) {
        notDrawn(node);
        return;
    }
    bool ghost = false;
    if (actorEffectFlags(actor) & effectMask(effectInvisible)) {
        const GameObject* centre = getCenterActor();
        ghost = actsForPlayer(actor) ||
                (centre && (actorEffectFlags(centre) & effectMask(effectSeesInvisible)));
        if (!ghost) {
            node.hitRect.width = node.hitRect.height = -1;
            return;
        }
    }
    checkSight(actor);
    drawPosed(node, pass, at, ghost);
}
