// An actor's look as its record keeps it: the appearance it holds from the
// cache while it is displayed (a handle in the record), the animation, frame
// and pose that the drawing reads and writes, and the colour table of its
// scheme.
#include "actors/record/actor.h"
#include "world/neighbours/actors.h"
#include "world/sprites/colortables.h"

namespace {

const Actor* record(const GameObject* actor) {
    return static_cast<const Actor*>(actor);
}
Actor* record(GameObject* actor) {
    return static_cast<Actor*>(actor);
}

}  // namespace

void holdActorAppearance(GameObject* actor) {
    Actor* a = record(actor);
    if (a->appearance == 0)
        a->appearance = appearanceHandle(loadActorAppearance(a->appearanceID, 1));
}

void releaseActorAppearance(GameObject* actor) {
    Actor* a = record(actor);
    if (ActorAppearance* app = appearanceOfHandle(a->appearance))
        app->release();
    a->appearance = 0;
}

ActorAppearance* actorAppearance(const GameObject* actor) {
    return appearanceOfHandle(record(actor)->appearance);
}

uint8_t actorFacing(const GameObject* actor) {
    return record(actor)->currentFacing;
}

int16_t actorAnimation(const GameObject* actor) {
    return record(actor)->currentAnimation;
}

int16_t actorPose(const GameObject* actor) {
    return record(actor)->currentPose;
}

ActorPose actorPoseInfo(const GameObject* actor) {
    return record(actor)->poseInfo;
}

void setActorPoseInfo(GameObject* actor, const ActorPose& pose) {
    record(actor)->poseInfo = pose;
}

void setActorFramePending(GameObject* actor, bool pending) {
    Actor* a = record(actor);
    if (pending)
        a->animationFlags |= animFramePending;
    else
        a->animationFlags &= uint8_t(~animFramePending);
}

int16_t actorBubbleCounter(const GameObject* actor) {
    return record(actor)->bubbleCounter;
}

void setActorBubbleCounter(GameObject* actor, int16_t counter) {
    record(actor)->bubbleCounter = counter;
}

// Without an appearance, or with a scheme number past its list, the pixel
// values stand for themselves.
void actorColorTranslation(const GameObject* actor, uint8_t* table) {
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i);
    const ActorAppearance* app = actorAppearance(actor);
    uint8_t ramps[kSchemeRamps];
    if (app && app->schemes().ramps(record(actor)->colorScheme, ramps))
        buildColorTable(table, ramps, kSchemeRamps);
}
