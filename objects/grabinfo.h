// The pointer as the game sees it: the object held on it, the intent (what a
// click means), whether that intent can be carried out where the pointer
// is, and the text and gauge wanted while nothing is held. It chooses the
// pointer's base image, text and gauge (core/panels/mouseptr.h).
#pragma once

#include <cstdint>

#include "core/graphics/drawport.h"
#include "objects/store/objects.h"

// What a click means, and so the pointer's base image.
enum PointerIntent : uint8_t {
    intentHidden = 0,
    intentPlain = 1,
    intentTake = 2,
    intentNoTake = 3,
    intentHolding = 4,
    intentUseOn = 5,
    intentAttack = 6,
    intentAttackSpare = 7,
};

class GrabInfo {
public:
    GrabInfo() = default;
    ~GrabInfo();
    GrabInfo(const GrabInfo&) = delete;
    GrabInfo& operator=(const GrabInfo&) = delete;

    ObjectID getObjectId() const { return grabID; }
    GameObject* getObject() const { return grabObj; }

    // Holds an object on the pointer while it stays where it is: its
    // picture becomes the base image under the intent given, its display
    // name the text line, and the gauge goes. `count` counts only for
    // mergeable objects.
    void copyObjectID(ObjectID id, uint8_t newIntent, int16_t count);
    void copyObject(GameObject* obj, uint8_t newIntent, int16_t count);
    // Lets go of the held object (putting it back where it was taken from
    // when it has no holder) and returns to the plain pointer, showing the
    // text and gauge the game wants.
    void replaceObject();

    // Sets the intent and its base image; answers the intent.
    uint8_t setIntent(uint8_t newIntent);
    // The base image for the current intent, after a caller changed `doable`.
    void updatePointerImage();

    // What the game wants shown under the pointer while nothing is held.
    void setText(const char* newText);
    void setGauge(int16_t numerator, int16_t denominator);
    void clearGauge();

    gPixelBuffer pointerMap = {{0, 0}, nullptr};
    Point16 mapOffset = {0, 0};
    Location fromLocation = Nowhere;
    ObjectID grabID = Nothing;
    GameObject* grabObj = nullptr;
    uint8_t intent = intentPlain;
    int16_t doable = 1;
    // Whether the pointer is over the map view, as the speech lines' response
    // area saw it last.
    int16_t pointerInView = 0;
    int16_t gaugeOn = 0;
    int16_t gaugeNumerator = 0;
    int16_t gaugeDenominator = 0;
    int16_t moveCount = 0;
    char text[60] = {};

private:
    void makePointerMap();
    void freePointerMap();
    bool holding() const { return grabObj != nullptr; }
};

extern GrabInfo mouseInfo;
