// What the drawing of the display nodes shares between its objects, actors
// and particles.
#pragma once

#include <cstdint>
#include <optional>

#include "core/graphics/drawport.h"
#include "world/display/dispnode.h"
#include "world/sprites/appearance.h"
#include "world/sprites/composite.h"

// One drawing pass over the map view's buffer, whose left edge lies `fine`
// pixels left of the view's.
struct DrawPass {
    gDrawPort port;
    int16_t fine;

    Point16 portPoint(Point16 screen) const { return {int16_t(screen.x + fine), screen.y}; }
};

// Whether a port position lies near enough the view for an object or an
// actor there to be drawn.
bool inObjectArea(Point16 p);
bool inActorArea(Point16 p);
// The node is not drawn: no hit rectangle, off screen, not obscured.
void notDrawn(DisplayNode& node);
// Whether the centre actor can sense the object, checked when it comes on
// screen and every fifth frame after; the answer sets or clears its
// sighted flag.
void checkSight(GameObject* obj);
// Draws the node's parts at the port position, behind the scenery, ghosted
// when asked or when the object always is, tested for being hidden when it
// is sighted and its roof is left out; keeps where the body was drawn and
// marks the centre actor.
void drawNodeParts(DisplayNode& node, DrawPass& pass, Point16 at, const TilePoint& location,
                   const SpriteComponent* parts, int16_t count, const SpriteComponent& body,
                   bool ghost);
// The spell effects' sprites; fatal when they have been purged.
SpriteSet spellSprites();
// An actor node: drawn as bubbles under deep water, else from its pose with
// what its hands hold.
void drawActor(DisplayNode& node, DrawPass& pass, Point16 at);

// What the drawing of an actor reads of its record: its appearance (null:
// not drawn), facing, animation and frame, the pose last drawn (kept in the
// record), the colour table of its scheme and what its hands hold; and
// what the drawing tells it back: whether its animation waits for the bank
// of its next pose (nothing when no pose was chosen).
struct ActorLook {
    ActorAppearance* appearance;
    uint8_t facing;
    int16_t animation;
    int16_t frame;
    ActorPose* drawnPose;
    const uint8_t* colors;
    ObjectID leftHand, rightHand;
    std::optional<bool> framePending;
};
// Draws the body in the pose of the animation's frame in the facing (frame
// 0 when the frame is out of range), its bank asked for, with what the
// hands hold in front of or behind it as the pose says.
void drawPosedActor(DisplayNode& node, DrawPass& pass, Point16 at, ActorLook& look, bool ghost);
