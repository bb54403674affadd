// What the runs that fight the demo's beast share: the walk that brings it,
// a folder whose sound file holds the beast's cry alone, and the times of
// the run's sound record at which it cried out.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/game_run.h"

// A click walks the party toward the forest; the beast comes to fight, and
// by kPausedBy (milliseconds from the start) combat stops the world while
// the centre brother is idle.
constexpr const char* kWalkToTheBeast = "1500 move 400 40\n+300 click left\n";
constexpr int kPausedBy = 32800;

// The demo world with a sound file of the run's own: the clicks silent, the
// beast's cry a loud square wave, nothing else; music, loops and voices off.
struct FightDir : DaylightDemoDir {
    FightDir();
    bool packed = false;
};

// The times (whole milliseconds from the start) of the run's sound record
// at which something was heard, a tenth of a second apart at most.
std::vector<int> heardAt(const std::string& path);
