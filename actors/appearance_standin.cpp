// Stand-in for the actors' appearances until the actor records land: an
// actor holds no appearance record and has no idle animation, so the display
// leaves it undrawn; the fields the drawing keeps live beside the records.
#include <map>

#include "world/neighbours.h"

namespace {

struct DrawFields {
    ActorPose poseInfo = {};
    int8_t bubbleCounter = 0;
};

DrawFields& fieldsOf(GameObject* actor) {
    static std::map<GameObject*, DrawFields> fields;
    return fields[actor];
}

}  // namespace

void holdActorAppearance(GameObject*) {}
void releaseActorAppearance(GameObject*) {}
void updateActorAppearance(GameObject*, int16_t) {}

ActorAppearance* actorAppearance(const GameObject*) {
    return nullptr;
}
uint8_t actorFacing(const GameObject*) {
    return 0;
}
int16_t actorAnimation(const GameObject*) {
    return 0;
}
int16_t actorPose(const GameObject*) {
    return 0;
}
ActorPose& actorPoseInfo(GameObject* actor) {
    return fieldsOf(actor).poseInfo;
}
void setActorFramePending(GameObject*, bool) {}
int8_t& actorBubbleCounter(GameObject* actor) {
    return fieldsOf(actor).bubbleCounter;
}
void actorColorTranslation(const GameObject*, uint8_t* table) {
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i);
}
