// Properties: numbered tests over objects and actors, by which sensors,
// targets and scripts look for a kind of thing without code of their own.
// Also the fixed pool, whose records come from an array of its owner.
#pragma once

#include <cstdint>

#include "core/memory/lists.h"
#include "core/memory/rmem.h"
#include "objects/store/objects.h"

template <class T>
class Property {
public:
    virtual bool operator()(T* obj) const = 0;
    virtual ~Property() = default;
};

template <class T>
class SimpleProperty : public Property<T> {
public:
    using Predicate = bool (*)(T*);
    constexpr explicit SimpleProperty(Predicate p) : predicate(p) {}
    bool operator()(T* obj) const override { return predicate(obj); }

private:
    Predicate predicate;
};

// A list of member properties, copied into a block of the main heap.
template <class T>
class CompoundProperty : public Property<T> {
public:
    CompoundProperty(Property<T>* const* array, int16_t count)
        : propArray(static_cast<Property<T>**>(RMemAllocPtr(
              sizeof(Property<T>*) * (count > 0 ? count : 1), nullptr, "compound property"))),
          arraySize(count) {
        for (int16_t i = 0; i < count; i++)
            propArray[i] = array[i];
    }
    ~CompoundProperty() override { RMemFreePtr(propArray); }
    CompoundProperty(const CompoundProperty&) = delete;
    CompoundProperty& operator=(const CompoundProperty&) = delete;

protected:
    Property<T>** propArray;
    int16_t arraySize;
};

template <class T>
class PropertyAnd : public CompoundProperty<T> {
public:
    using CompoundProperty<T>::CompoundProperty;
    bool operator()(T* obj) const override {
        for (int16_t i = 0; i < this->arraySize; i++)
            if (!(*this->propArray[i])(obj))
                return false;
        return true;
    }
};

template <class T>
class PropertyOr : public CompoundProperty<T> {
public:
    using CompoundProperty<T>::CompoundProperty;
    bool operator()(T* obj) const override {
        for (int16_t i = 0; i < this->arraySize; i++)
            if ((*this->propArray[i])(obj))
                return true;
        return false;
    }
};

// A metatile is tested with its map and its position in metatiles.
struct MetaTile;
template <>
class Property<MetaTile> {
public:
    virtual bool operator()(MetaTile* metaTile, int16_t mapNum, const TilePoint& pos) const = 0;
    virtual ~Property() = default;
};

template <>
class SimpleProperty<MetaTile> : public Property<MetaTile> {
public:
    using Predicate = bool (*)(MetaTile*, int16_t, const TilePoint&);
    constexpr explicit SimpleProperty(Predicate p) : predicate(p) {}
    bool operator()(MetaTile* metaTile, int16_t mapNum, const TilePoint& pos) const override {
        return predicate(metaTile, mapNum, pos);
    }

private:
    Predicate predicate;
};

using ObjectProperty = Property<GameObject>;

// The numbered tables; an actor record is tested through its GameObject.
constexpr int16_t kObjectPropertyCount = 8;
constexpr int16_t kActorPropertyCount = 4;
// The actor properties that the actors' code asks for by number: a player
// actor and a living enemy.
constexpr int16_t kPlayerActorProperty = 2;
constexpr int16_t kLivingEnemyProperty = 3;
// The property of a number, or null for a number outside the table.
const ObjectProperty* objectProperty(int16_t n);
const ObjectProperty* actorProperty(int16_t n);
// Tile property 0: the tile has terrain of kind 7.
struct TileInfo;
constexpr int16_t kTilePropertyCount = 1;
const Property<TileInfo>* tileProperty(int16_t n);
// Metatile property 0: some tile of the metatile's platforms has that terrain.
constexpr int16_t kMetaTilePropertyCount = 1;
const Property<MetaTile>* metaTileProperty(int16_t n);

// A pool over an array of records, each beginning with a list node.
class FixedPool {
public:
    void init(void* array, int32_t count, int32_t elementSize);
    void* alloc();
    void free(void* element);

    LinkedList freeList;
    LinkedList usedList;
};

// A fixed pool over an array of `count` records of its own.
template <class Record, int32_t count>
struct ArrayPool : FixedPool {
    ArrayPool() { init(records, count, sizeof(Record)); }

    Record records[count];
};
