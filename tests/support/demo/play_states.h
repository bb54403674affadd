// Games of the demo world played in-process to the moments a player saves
// in: from a new game on the play screen, with the clock advancing tick by
// tick through the display frames the main loop runs, and the actions made
// through the engine's own calls. Each state's `reach` starts from a new
// game and throws std::runtime_error when play did not get there.
#pragma once

#include <cstdint>
#include <span>

struct PlayState {
    const char* name;
    void (*reach)();
};

// The start, a walk, the chest open, a blow mid-strike, a spell in flight and
// its burst, a spoken line, the beast dead with its body open, night, a drop
// mid-motion, a mission, a door opening, a hunt whose prey is deleted, a
// tethered wander, a follower far from his leader, an actor deleted, a
// brother crossing the house's doorway, the band split between the village
// and the house, and a spell burning in the village as its caster walks
// into the house.
std::span<const PlayState> demoPlayStates();

// The house's door unlocked and opened, played until it stands open;
// throws std::runtime_error when it does not open.
void openHouseDoor();

// The clock advanced `ticks` ticks, each followed by a display frame of the
// play screen (the scripts, the world step every eighth tick with the
// spells and the drawing, the actor tasks, the path search) and, after each
// world step, the control panel's update.
void playTicks(uint32_t ticks);
