// A new game of the demo world for the player actors' tests: the three
// brothers before the house, the centre Tamrel with the other two banded to
// him.
#pragma once

#include "actors/party/player.h"
#include "tests/support/demo/demo_game_test.h"

class PartyTest : public DemoGameTest {
protected:
    static Actor* brother(int16_t index) { return playerList[index].getActor(); }
    static ObjectID leaderOf(int16_t index) {
        const Actor* leader = brother(index)->getLeader();
        return leader ? leader->thisID() : Nothing;
    }
};
