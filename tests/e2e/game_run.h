// What the end-to-end tests share: a whole run of the program to its end, a
// folder holding the demo world (by day, with the rock moved if need be), and
// a screenshot read back as pixels and compared in a box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/store/objects.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/sanitized.h"
#include "tests/support/process/tempdir.h"

struct Outcome {
    int status;
    std::string errors;
};

// How long a run may take before it is killed and its test fails: a guard
// against a run that never ends. Under the sanitizers the longest run (some
// 24 minutes of game time headless) takes close to a minute on an idle
// machine, and the sanitizer suite runs every test program at once.
constexpr int kRunLimitSeconds = kSanitized ? 300 : 60;

// Runs qzv2 in the folder to its end with the environment settings and
// arguments given; its standard error is kept (status -1 when it died or
// was killed at the time limit). The folder is the data folder unless the
// settings name another.
Outcome runGame(const ScopedTempDir& dir, const std::vector<std::string>& settings,
                const std::vector<std::string>& args = {});

// A folder holding a copy of the demo world, the current one while it lives.
struct DemoDir : ScopedTempDir {
    DemoDir() { copyDemoWorld(path()); }
};

// The demo world as built, its videos too, as in a player's copy of the
// build's demo folder; a game played there writes the last game into its
// settings, which `forgetLastGame` clears for the next run.
struct BuiltDemoDir : DemoDir {
    BuiltDemoDir();
    void forgetLastGame() const;
};

// The demo world by day, for pictures that show something.
struct DaylightDemoDir : DemoDir {
    DaylightDemoDir();
    // Moves the demo's rock from (340, 280) to the place given as its record
    // holds it (u and v, little-endian hex words, e.g. "b801fc00" for (440,
    // 252)) and packs the object file again; false when that fails.
    bool moveRock(const std::string& place);
    // The same for the chest, from (300, 300).
    bool moveChest(const std::string& place);

private:
    // Replaces an object's place, found by the record's text, and packs the
    // object file again.
    bool moveObject(const std::string& from, const std::string& place);
};

// The demo world by day with the house's door unlocked: the village built
// again without the lock; `built` tells whether that worked.
struct UnlockedDoorDir : DaylightDemoDir {
    UnlockedDoorDir();
    bool built = false;
};

// A screenshot's pixels as red, green and blue bytes.
struct Picture {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool dark(unsigned x, unsigned y) const { return colour(x, y) == 0; }
    uint32_t colour(unsigned x, unsigned y) const {
        const uint8_t* p = &rgb[(y * width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Empty when the file cannot be read as a PNG.
Picture readPng(const std::string& path);
// A screenshot the run wrote into its folder; empty when there is none.
Picture shot(const ScopedTempDir& dir, const std::string& name);
// The name of the i-th of a series of screenshots: the prefix, i in two
// digits, ".png".
std::string numberedShot(const std::string& prefix, int i);

struct Box {
    unsigned x0, y0, x1, y1;
};

inline int area(const Box& box) {
    return int((box.x1 - box.x0) * (box.y1 - box.y0));
}

// The pixels in the box whose colour passes the test, given its red, green
// and blue (0 to 255 each).
template <class Test>
int countPixels(const Picture& picture, const Box& box, Test test) {
    int count = 0;
    for (unsigned y = box.y0; y < box.y1; ++y)
        for (unsigned x = box.x0; x < box.x1; ++x) {
            const uint32_t c = picture.colour(x, y);
            count += test(int(c >> 16), int(c >> 8 & 0xFF), int(c & 0xFF)) ? 1 : 0;
        }
    return count;
}
// The pixels in the box in the colours of a burst's fire and embers, bright
// and warm: also the house's roof and the ochre coats, which stay as they
// are while a burst burns.
int firePixels(const Picture& picture, const Box& box);
// The pixels in the box in the red of the house's roof tiles.
int roofPixels(const Picture& picture, const Box& box);
// The pixels in the box whose colours differ between the two pictures.
int differingPixels(const Picture& a, const Picture& b, const Box& box);

// Where the player clicks: the panel's options button; in the options
// dialog, its Save and Load forms and the quit question, the middle of each
// button in screen coordinates (the dialog's place plus the button's place
// in it).
constexpr const char* kOptionsButton = "33 452";
constexpr const char* kResumeButton = "480 147";
constexpr const char* kSaveButton = "480 180";
constexpr const char* kLoadButton = "480 213";
constexpr const char* kQuitButton = "480 246";
constexpr const char* kQuestionQuitButton = "207 223";
constexpr const char* kFormActionButton = "225 271";
constexpr const char* kFormCancelButton = "405 271";

// A file of a reproduction kept under tests/e2e/repro/ as reported
// ("walk-out/door-osgarth.txt"), byte for byte; empty when it cannot be read.
std::string reproFile(const std::string& name);

// The script lines that wait, move the pointer to a place ("x y") and click
// there.
std::string click(const std::string& place, int wait = 100);

// The script lines that wait, save the game in the last slot used (the
// first in a new run) through the options dialog's keys, and quit.
std::string saveAndQuit(int wait);
// The slot of the game a run saved in its folder (the start snapshot,
// 999.SAV, is no slot); -1 when there is none.
int16_t savedSlot(const ScopedTempDir& dir);
// Loads here the game saved in the slot and tells where the object stands
// in it.
TilePoint placeIn(int16_t slot, ObjectID id);
// Plays the input script headless in the folder to its end and loads here
// the game it saved; a run that failed, or saved nothing, fails the test.
void playAndLoad(const ScopedTempDir& dir, const std::string& script);
