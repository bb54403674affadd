/*
 * Answers numbered yes-or-no questions about objects, actors, tiles and metatiles through constant
 * tables of predicates. A lookup turns a number into a pointer to a table entry, and the caller
 * then applies that entry to its subject. The metatile test is built from the tile test, and a
 * holder's contents can be searched with an object property. The fixed pool kept here as well
 * moves the records of a caller's array between a free and a used list, and must be initialised
 * before it hands any out.
 */
#include "objects/searches/property.h"

#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "world/map/tile.h"

namespace {

// The position in the table is the property number, so inserting or reordering entries changes
// what existing numbers mean. Entries that ask an actor's question test isActor first, since this
// table is applied to objects of other sorts too.
const SimpleProperty<GameObject> objectProps[kObjectPropertyCount] = {
    SimpleProperty<GameObject>([](GameObject* o) { return isObject(o); }),
    SimpleProperty<GameObject>([](GameObject* o) { return isActor(o); }),
    SimpleProperty<GameObject>([](GameObject* o) { return isWorld(o); }),
    SimpleProperty<GameObject>([](GameObject* o) { return (o->objectFlags & isLocked) != 0; }),
    SimpleProperty<GameObject>([](GameObject* o) { return (o->objectFlags & isLocked) == 0; }),
    SimpleProperty<GameObject>([](GameObject* o) {
        ProtoObj* p = o->proto();
        return p && p->classNumber == 14;
    }),
    SimpleProperty<GameObject>([](GameObject* o) { return isActor(o) && actsForPlayer(o); }),
    SimpleProperty<GameObject>([](GameObject* o) { return isActor(o) && isLivingEnemy(o); }),
};

const SimpleProperty<GameObject> actorProps[kActorPropertyCount] = {
    SimpleProperty<GameObject>([](GameObject* a) { return actorVitality(a) <= 0; }),
    SimpleProperty<GameObject>([](GameObject* a) { return a == getCenterActor(); }),
    SimpleProperty<GameObject>([](GameObject* a) { return actsForPlayer(a); }),
    SimpleProperty<GameObject>([](GameObject* a) { return isLivingEnemy(a); }),
};
// Pins the numbers that code uses by name; it cannot notice entries being swapped, so the order
// above must be kept by hand.
static_assert(kPlayerActorProperty == 2 && kLivingEnemyProperty == 3 && kActorPropertyCount == 4);

bool terrainKind7(TileInfo* tile) {
    // Kinds are bits of a mask: kind 7 is 1 << 7, which is 0x80.
    return (tile->combinedTerrain() & 0x80) != 0;
}

const SimpleProperty<TileInfo> tileProps[kTilePropertyCount] = {
    SimpleProperty<TileInfo>(terrainKind7),
};

// Every tile of every platform layer of the metatile, until one has it.
bool metaTileTerrainKind7(MetaTile* metaTile, int16_t mapNum, const TilePoint& pos) {
    // The metatile position is scaled to tiles: if a platform were 8 tiles wide, metatile 3 would
    // start at tile 24.
    const TileCoords origin{int16_t(pos.u * platformWidth), int16_t(pos.v * platformWidth)};
    for (int16_t layer = 0; layer < maxPlatforms; layer++) {
        Platform* platform = metaTile->fetchPlatform(mapNum, layer);
        if (!platform)
            continue;
        for (int16_t row = 0; row < platformWidth; row++) {
            for (int16_t column = 0; column < platformWidth; column++) {
                int16_t height, flags;
                TileInfo* info = platform->fetchTile(mapNum, {row, column}, origin, height, flags);
                if (info && terrainKind7(info))
                    return true;
            }
        }
    }
    return false;
}

const SimpleProperty<MetaTile> metaTileProps[kMetaTilePropertyCount] = {
    SimpleProperty<MetaTile>(metaTileTerrainKind7),
};

}  // namespace

const Property<TileInfo>* tileProperty(int16_t n) {
    return n >= 0 && n < kTilePropertyCount ? &tileProps[n] : nullptr;
}

const Property<MetaTile>* metaTileProperty(int16_t n) {
    return n >= 0 && n < kMetaTilePropertyCount ? &metaTileProps[n] : nullptr;
}

// Numbers come from scripts and sensor records; one outside its table names
// no property, so the caller refuses it rather than calling through it.
const ObjectProperty* objectProperty(int16_t n) {
    return n >= 0 && n < kObjectPropertyCount ? &objectProps[n] : nullptr;
}

const ObjectProperty* actorProperty(int16_t n) {
    return n >= 0 && n < kActorPropertyCount ? &actorProps[n] : nullptr;
}

// Puts every record on the free list in array order; with 24-byte elements, record 2 is the node
// at byte 48. Each record must begin with its list node. Calling it again forgets which records
// were in use.
void FixedPool::init(void* array, int32_t count, int32_t elementSize) {
    freeList.clear();
    usedList.clear();
    auto* bytes = static_cast<uint8_t*>(array);
    for (int32_t i = 0; i < count; i++)
        freeList.addTail(reinterpret_cast<ListNode*>(bytes + i * elementSize));
}

// Returns null when no record is free. The record's contents are not cleared, and its node belongs
// to the used list until it is freed.
void* FixedPool::alloc() {
    ListNode* node = freeList.removeHead();
    if (node)
        usedList.addTail(node);
    return node;
}

// The element must be a record of this pool. It joins the tail while alloc takes from the head, so
// a freed record is reused after those already waiting.
void FixedPool::free(void* element) {
    auto* node = static_cast<ListNode*>(element);
    ListNode::remove(node);
    freeList.addTail(node);
}

bool GameObject::isContaining(const Property<GameObject>& property) const {
    return isContainingWhere([&property](GameObject* content) { return property(content); });
}
