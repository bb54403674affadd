// The actor's animation state: which animation it shows, the frame within
// it and how it runs on (forward or back, once, looping, to and fro, at
// random). Motions, scripts and the display drive it; at rest a displayed
// actor stands, takes its combat stance or plays its idle animations.
#include <algorithm>

#include "actors/actormodes.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "world/neighbours/actors.h"

namespace {

// The idle animations in the order of each idle style, the stand last.
constexpr int16_t kIdleOrders[3][4] = {
    {kIdleAnimation1, kIdleAnimation2, kIdleAnimation3, kStandAnimation},
    {kIdleAnimation2, kIdleAnimation3, kIdleAnimation1, kStandAnimation},
    {kIdleAnimation3, kIdleAnimation2, kIdleAnimation1, kStandAnimation},
};
// The updates an actor rests between idle animations: up to this many.
constexpr int kIdlePause = 20;

// A run that does not loop is marked ended on reaching frame 0, not one step later. Looping alone
// wraps: with 4 frames, 0 is followed by 3.
void stepBack(Actor* a, int16_t frames) {
    const uint8_t flags = a->animationFlags;
    if (a->currentPose > 0) {
        a->currentPose--;
        if (a->currentPose == 0 && !(flags & animLoop))
            a->animationFlags |= animEnded;
    } else if ((flags & animLoop) && (flags & animPingPong)) {
        // To and fro turns here and goes straight to frame 1, so frame 0 is not shown twice; the
        // minimum keeps a one-frame animation at 0.
        a->animationFlags &= uint8_t(~animReverse);
        a->currentPose = uint8_t(std::min(1, frames - 1));
    } else if (flags & animLoop) {
        a->currentPose = uint8_t(frames - 1);
    } else {
        a->animationFlags |= animEnded;
    }
}

// With 3 frames, looping gives 0, 1, 2, 0; to and fro gives 0, 1, 2, 1, 0, where stepBack ends it
// unless it also loops.
void stepForward(Actor* a, int16_t frames) {
    const uint8_t flags = a->animationFlags;
    if (a->currentPose < frames - 1) {
        a->currentPose++;
        if (a->currentPose == frames - 1 && !(flags & (animLoop | animPingPong)))
            a->animationFlags |= animEnded;
    } else if (flags & animPingPong) {
        a->animationFlags |= animReverse;
        a->currentPose = uint8_t(std::max(a->currentPose - 1, 0));
    } else if (flags & animLoop) {
        a->currentPose = 0;
    } else {
        a->animationFlags |= animEnded;
    }
}

// An offensive object that is the actor himself, or no weapon, leaves the choice to the frames
// available in the current facing.
int16_t stanceOf(Actor* a) {
    GameObject* weapon = a->offensiveObject();
    if (weapon != a && (weapon->containmentSet() & isWeapon))
        return weapon->proto()->fightStanceAnimation(a->thisID());
    return a->isAnimationAvailable(kOneHandedStance) ? kOneHandedStance : kTwoHandedStance;
}

// A style past the table starts nothing. Style 1 tries idle 2, 3, 1, then the stand as the last
// resort.
void startIdle(Actor* a) {
    if (a->idleStyle >= std::size(kIdleOrders))
        return;
    const int16_t* order = kIdleOrders[a->idleStyle];
    a->trySetAnimation(0, {order[0], order[1], order[2], order[3]});
}

}  // namespace

// The facing is checked before it indexes the counts; 0 stands for every kind of absence.
int16_t Actor::animationFrames(int16_t n, int16_t facing) const {
    const ActorAppearance* app = actorAppearance(this);
    ActorAnimation anim;
    if (!app || facing < 0 || facing >= kFacings || !app->poses().animation(n, anim))
        return 0;
    return int16_t(anim.count[facing]);
}

bool Actor::isAnimationAvailable(int16_t n, bool anyFacing) const {
    if (!anyFacing)
        return animationFrames(n, currentFacing) != 0;
    for (int16_t f = 0; f < kFacings; f++)
        if (animationFrames(n, f) != 0)
            return true;
    return false;
}

// Without frames the running animation goes on untouched. Otherwise the flags are replaced whole,
// which also drops animEnded and animFramePending.
int16_t Actor::setAnimation(int16_t n, uint8_t flags) {
    const int16_t frames = animationFrames(n, currentFacing);
    if (frames <= 0)
        return 0;
    currentAnimation = uint8_t(n);
    animationFlags = flags;
    // The kept pose may lie past the new animation's end: pose 7 of 5 frames becomes 4.
    if (flags & animKeepPose)
        currentPose = uint8_t(std::clamp<int>(currentPose, 0, frames - 1));
    else
        currentPose = uint8_t(flags & animReverse ? frames - 1 : 0);
    return frames;
}

bool Actor::trySetAnimation(uint8_t flags, std::initializer_list<int16_t> animations) {
    for (int16_t n : animations)
        if (setAnimation(n, flags) != 0)
            return true;
    return false;
}

// The step that reaches the last frame sets animEnded but still returns false; the next call
// returns true, so that frame gets its turn.
bool Actor::nextAnimationFrame() {
    if (!actorHasAppearance(this)) {
        // With nothing to show, a loop just runs on, while any other animation counts as ended at
        // once, so a caller waiting for its end is released.
        if (animationFlags & animLoop) {
            animationFlags |= animNoAppearanceLoop;
            return false;
        }
        animationFlags |= animEnded;
        return true;
    }
    animationFlags &= uint8_t(~animNoAppearanceLoop);
    const int16_t frames = animationFrames(currentAnimation, currentFacing);
    if (frames <= 0) {
        animationFlags |= animEnded;
        return true;
    }
    // A pending frame holds the animation still, even one already marked ended.
    if (animationFlags & animFramePending)
        return false;
    if (animationFlags & animEnded)
        return true;
    // Random play never sets animEnded, so it runs until another animation replaces it.
    if (animationFlags & animRandom) {
        currentPose = uint8_t(qzv2::rand() % frames);
        return false;
    }
    if (animationFlags & animReverse)
        stepBack(this, frames);
    else
        stepForward(this, frames);
    return false;
}

void Actor::updateAppearance() {
    if (!actorCanAct(this) || !actorHasAppearance(this))
        return;
    // A stand with several frames is itself the resting animation and loops; stances, pauses and
    // idles apply only to a stand of one frame.
    if (animationFrames(kStandAnimation, currentFacing) != 1) {
        if (currentAnimation == kStandAnimation && (animationFlags & animLoop))
            nextAnimationFrame();
        else
            setAnimation(kStandAnimation, animLoop);
    } else if (flags & actorFlagAggressive) {
        setAnimation(stanceOf(this), 0);
        // Once the actor calms down, the next update starts an idle without a pause.
        idleCountdown = 0;
    } else if (idleCountdown > 0) {
        // Above 0 the countdown is a pause, 0 starts an idle and -1 means one is playing. A
        // countdown of 2 gives two updates in the stand, and the third starts the idle.
        idleCountdown--;
        setAnimation(kStandAnimation, 0);
    } else if (idleCountdown == 0) {
        idleCountdown = -1;
        startIdle(this);
    } else if (nextAnimationFrame()) {
        // Gives 0 to 19; 0 starts the next idle on the following update.
        idleCountdown = int16_t(qzv2::rand() % kIdlePause);
    }
}

void updateActorAppearance(GameObject* actor, int16_t) {
    static_cast<Actor*>(actor)->updateAppearance();
}
