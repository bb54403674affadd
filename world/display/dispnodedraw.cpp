// Drawing the frame's draw list into the map view: each object, actor and
// spell particle as a composite, behind the scenery in front of it, with
// where it was drawn kept for picking.
#include "world/display/dispnodedraw.h"
#include "core/errors/errors.h"
#include "core/panels/builtinimages.h"
#include "core/services/display.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "world/display/dispnode.h"
#include "world/neighbours/magic.h"
#include "world/sprites/composite.h"
#include "world/sprites/spritesets.h"
#include "world/view/mapview.h"
#include "world/view/riptables.h"
#include "world/view/roofs.h"

namespace {

// The value the sight counter is reloaded with after each check in checkSight.
constexpr int16_t kSightCheckFrames = 5;

// All bounds are inclusive. `top` is compared as it stands, while `below` is added to the bottom
// edge of the view, so a tall sprite whose foot lies under the view is still drawn.
bool inArea(Point16 p, int16_t top, int16_t below) {
    return p.x >= -32 && p.x <= mapViewRect.x + mapViewRect.width + 32 && p.y >= top &&
           p.y <= mapViewRect.y + mapViewRect.height + below;
}

// Whether the roof left out of the picture began at or below the object.
bool underRippedRoof(const GameObject* obj) {
    // A negative map number means there is no map to look in, so it is turned away before it can
    // index mapList.
    const int16_t mapNum = currentWorldMap();
    if (mapNum < 0)
        return false;
    const TilePoint& p = obj->location;
    MetaTile* meta = mapList[mapNum].lookupMeta(
        {int16_t(p.u >> kMetaTileShift), int16_t(p.v >> kMetaTileShift)});
    const RipTable* table = meta ? meta->ripTable(mapNum) : nullptr;
    if (!table)
        return false;
    // The shift gives the tile and the mask its place within its platform, which relies on
    // platformWidth being a power of two: with a width of 8, tile 13 is cell 5.
    const int cellU = (p.u >> kTileShift) & (platformWidth - 1);
    const int cellV = (p.v >> kTileShift) & (platformWidth - 1);
    return p.z >= table->heights[cellU][cellV];
}

}  // namespace

SpriteSet spellSprites() {
    const SpriteSet spells = spellSpriteSet();
    if (!spells.valid())
        throw EngineError("Spell sprites have been dumped!\n");
    return spells;
}

bool inObjectArea(Point16 p) {
    return inArea(p, -32, 100);
}
// Actors get less room above the view than objects and more below it: 16 and 120 pixels against 32
// and 100.
bool inActorArea(Point16 p) {
    return inArea(p, -16, 120);
}

// Clearing isOnScreen also makes checkSight test the object at once when it is next drawn,
// whatever its counter holds. The sighted flag keeps its last answer.
void notDrawn(DisplayNode& node) {
    node.hitRect.width = node.hitRect.height = -1;
    node.object->objectFlags &= ~(isOnScreen | isObscured);
}

void checkSight(GameObject* obj) {
    if (obj->objectFlags & isOnScreen) {
        // After a check the counter is 5: the next four calls leave 4, 3, 2 and 1 and return, and
        // the fifth reaches 0 and checks again.
        if (--obj->sightCtr != 0)
            return;
    } else {
        obj->objectFlags |= isOnScreen;
    }
    obj->sightCtr = kSightCheckFrames;
    GameObject* centre = getCenterActor();
    ObjectID sensed = Nothing;
    // Without a centre actor nothing is seen, and the flags are cleared below. The obscured flag
    // goes with the sighted one because drawNodeParts runs its hide test on sighted objects only.
    const bool seen =
        centre && (isActor(obj) ? centre->canSenseSpecificActor(sensed, 0, obj->thisID())
                                : centre->canSenseSpecificObject(sensed, 0, obj->thisID()));
    if (seen)
        obj->objectFlags |= isSighted;
    else
        obj->objectFlags &= ~(isSighted | isObscured);
}

namespace {

void setHitRect(DisplayNode& node, const DrawPass& pass, Point16 at, const SpriteComponent& body) {
    const Sprite& sprite = *body.sp;
    // A mirrored sprite is flipped about its anchor. With an offset of -10 and a width of 24 the
    // left edge is at.x - 10, or at.x - 14 when mirrored.
    const int16_t x = body.mirrored ? int16_t(at.x - sprite.size.x - sprite.offset.x)
                                    : int16_t(at.x + sprite.offset.x);
    // `at` is a position in the buffer; taking `fine` off gives view coordinates, which picking
    // compares with its point.
    node.hitRect = {int16_t(x - pass.fine), int16_t(at.y + sprite.offset.y), sprite.size.x,
                    sprite.size.y};
}

// The checks on every part of a drawn composite.
void verifyPart(const SpriteComponent& part) {
    VERIFY_TEXT(part.sp != nullptr, "sc->sp != NULL");
    VERIFY_TEXT(part.sp->size.x > 0, "sc->sp->size.x > 0");
    VERIFY_TEXT(part.sp->size.y > 0, "sc->sp->size.y > 0");
    VERIFY_TEXT(part.sp->size.x < 255, "sc->sp->size.x < 255");
    VERIFY_TEXT(part.sp->size.y < 255, "sc->sp->size.y < 255");
    VERIFY_TEXT(part.offset.x < 1000, "sc->offset.x < 1000");
    VERIFY_TEXT(part.offset.x > -1000, "sc->offset.x > -1000");
    VERIFY_TEXT(part.offset.y < 1000, "sc->offset.y < 1000");
    VERIFY_TEXT(part.offset.y > -1000, "sc->offset.y > -1000");
}

// The centre actor's marker, two rows above the top of its sprite.
void drawMarker(const DisplayNode& node, const DrawPass& pass) {
    const gPixelBuffer* map = pass.port.map;
    // setHitRect took `fine` off, so it is added back here to get a buffer column.
    const int x0 = node.hitRect.x + (node.hitRect.width - markerImage.size.x) / 2 + pass.fine;
    const int y0 = node.hitRect.y - markerImage.size.y - 2;
    for (int y = 0; y < markerImage.size.y; ++y) {
        for (int x = 0; x < markerImage.size.x; ++x) {
            const uint8_t c = markerImage.data[y * markerImage.size.x + x];
            const int px = x0 + x, py = y0 + y;
            // Colour 0 is transparent, and each pixel is clipped on its own, since the marker may
            // stick out of the buffer at any side.
            if (c != 0 && px >= 0 && py >= 0 && px < map->size.x && py < map->size.y)
                map->data[py * map->size.x + px] = c;
        }
    }
}

void drawEffect(DisplayNode& node, DrawPass& pass) {
    EffectParticle* particle = node.effect;
    if (!particle || (particleFlags(particle) & (kParticleHidden | kParticleFinished)))
        return;
    const Point16 at = pass.portPoint(particleScreenPoint(particle));
    if (!inObjectArea(at)) {
        markParticleOffScreen(particle);
        return;
    }
    // `at` was taken from the point the particle held on entry, so the point stored here does not
    // move this draw; the location is what the composite is placed in the scenery by.
    const TilePoint location = particleLocation(particle);
    Point16 screen;
    tileToScreenCoords(location, screen);
    setParticleScreenPoint(particle, screen);
    Sprite sprite{};
    spellSprites().sprite(particleSprite(particle), sprite);
    uint8_t colors[256];
    particleColorMap(particle, colors);
    const SpriteComponent part = {&sprite, {0, 0}, colors, 0};
    verifyPart(part);
    // No hide test is asked for, so there is no place to give for its answer.
    drawCompositeSprite(pass.port, &part, 1, at, location, kCompositeMask, nullptr);
}

void drawObject(DisplayNode& node, DrawPass& pass) {
    GameObject* obj = node.object;
    // The roof test comes before the split, so it removes actors as well as plain objects.
    if (underRippedRoof(obj)) {
        notDrawn(node);
        return;
    }
    tileToScreenCoords(obj->location, node.screenPos);
    const Point16 at = pass.portPoint(node.screenPos);
    // Actors branch off before the object area test because drawActor applies their own limits,
    // after shifting the point when it draws bubbles.
    if (isActor(obj)) {
        drawActor(node, pass, at);
        return;
    }
    if (!inObjectArea(at)) {
        notDrawn(node);
        return;
    }
    // This must precede drawNodeParts, which reads the sighted flag to decide on the hide test.
    checkSight(obj);

    ProtoObj* proto = obj->proto();
    // Picking asks for the sprite with the same arguments and reads its pixels against the hit
    // rectangle, so the two calls must stay alike.
    const OrientedSprite which = proto->getOrientedSprite(obj, 0, -1);
    Sprite sprite{};
    orientedSprite(which, sprite);
    uint8_t colors[256];
    proto->getColorTable(colors);
    const SpriteComponent part = {&sprite, {0, 0}, colors, uint8_t(which.mirrored)};
    drawNodeParts(node, pass, at, obj->location, &part, 1, part, false);
}

}  // namespace

void drawNodeParts(DisplayNode& node, DrawPass& pass, Point16 at, const TilePoint& location,
                   const SpriteComponent* parts, int16_t count, const SpriteComponent& body,
                   bool ghost) {
    for (int16_t i = 0; i < count; ++i)
        verifyPart(parts[i]);
    GameObject* obj = node.object;
    const ProtoObj* proto = obj->proto();
    int16_t mode = kCompositeMask;
    if (ghost || (obj->objectFlags & isGhosted) || (proto->flags & protoGhosted))
        mode |= kCompositeGhost;
    // Only a sighted object whose roof is left out is tested; for others `hidden` stays 0 and the
    // obscured flag is left as it was.
    if ((obj->objectFlags & isSighted) && objRoofRipped(obj))
        mode |= kCompositeHideTest;
    int16_t hidden = 0;
    drawCompositeSprite(pass.port, parts, count, at, location, mode, &hidden);
    if (mode & kCompositeHideTest) {
        if (hidden)
            obj->objectFlags |= isObscured;
        else
            obj->objectFlags &= ~isObscured;
    }
    // The rectangle covers the body alone, not what the hands hold, because picking looks up
    // pixels of the body's sprite in it. The marker is placed from it and so has to come after.
    setHitRect(node, pass, at, body);
    if (node.flags & kNodeCentreMarker)
        drawMarker(node, pass);
}

void drawDisplayList() {
    if (!spriteSetOf(objectSprites).valid())
        throw EngineError("Object sprites have been dumped!\n");
    if (!tileDrawMap)
        return;
    DrawPass pass;
    pass.port.setMap(tileDrawMap);
    // The scroll within 32 pixels: a scroll of 77 gives 13, so view column 100 is buffer column
    // 113.
    pass.fine = int16_t(tileScroll.x & 31);
    // Nodes are drawn in list order. drawEffect turns away a null particle itself, while a null
    // object is skipped here.
    for (DisplayNode* node = displayListHead; node; node = node->next) {
        if (node->type == kEffectNode)
            drawEffect(*node, pass);
        else if (node->object)
            drawObject(*node, pass);
    }
}
