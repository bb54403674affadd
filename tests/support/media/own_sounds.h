// The sound effects a game of the tests plays through the audio front end,
// heard on a sound file of the test's own: the front end's group of sound
// effects is swapped for one that holds a short tone for each id given, and
// what the sound channels start is read back. The game's start-up must have
// made the audio front end (DemoGameTest does); no sound device is needed.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/resources/resfile.h"

class OwnSounds {
public:
    explicit OwnSounds(std::initializer_list<RES_ID> ids);
    ~OwnSounds();
    OwnSounds(const OwnSounds&) = delete;
    OwnSounds& operator=(const OwnSounds&) = delete;

    // The sound effects started since the last call, in channel order (a
    // sound played again while it still plays is heard once); the channels
    // are then stopped, so the next call hears only what comes after.
    std::vector<RES_ID> heard();

private:
    std::unique_ptr<ResourceFile> file_;
    ResourceContext* group_ = nullptr;
    ResourceContext* gameGroup_ = nullptr;
};
