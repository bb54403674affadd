// A new game of the demo world with the container windows' images open: the
// chest on the village green, what it holds, and the centre brother moved
// about it.
#pragma once

#include "objects/prototypes/protos.h"
#include "screens/containers/containernode.h"
#include "tests/support/demo/demo_game_test.h"

class ContainerTest : public DemoGameTest {
protected:
    ContainerTest() = default;
    explicit ContainerTest(Options options) : DemoGameTest(options) {}

    void SetUp() override;
    void TearDown() override;

    // The demo's chest: the first object of the container class.
    static GameObject* chest();
    // The first direct content of a holder of a prototype class.
    static GameObject* contentOfClass(ObjectID holder, int16_t classNumber);
    // Puts the centre brother at an offset from a thing, in its world.
    static void standBeside(GameObject* thing, int16_t du, int16_t dv);
    static void standBesideChest(int16_t du, int16_t dv) { standBeside(chest(), du, dv); }
    // The chest opened in the game and its window shown by a world step.
    static ContainerNode* openChest();

private:
    bool openedImages_ = false;
};
