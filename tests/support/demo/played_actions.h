// A player's actions played headless into the demo game from one of its
// play states (play_states.h) or from the brothers standing at the map's
// corner, with saves and loads of those saves between them: the input of
// the play fuzz target and of the suite's seeded runs.
//
// The bytes of an input: the first picks the state (the play states in
// their order, then the corner, then the trunks); then come actions of
// kActionSize bytes each (a shorter tail is ignored):
//   kind   low nibble: the action (PlayAction::Kind, modulo its count);
//          high nibble: the passes the pointer rests where it moved before
//          a button goes down
//   x, y   2 bytes each, little-endian: a frame pixel (modulo 640 and 480)
//   x2, y2 2 bytes each: where a drag lets go; x2 picks the key of a key
//          action (modulo the keys' count)
//   wait   the passes after the action (1 to 64; a wait action waits eight
//          times as long)
// Each pass of the main loop is a tick of the game clock, as in the
// headless host; the actions of an input end after 2400 passes (about half
// a minute of play), the rest left out. A save and a load of that save end
// every input that the game did not quit.
//
// Every input starts alike, whatever the inputs before it did: the same
// input ends in the same save alone and after any others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/files/settings.h"
#include "objects/store/objects.h"
#include "objects/store/references.h"

#include "tests/support/demo/play_states.h"

class FakeHost;

struct PlayAction {
    enum class Kind : uint8_t {
        click,
        rightClick,
        hold,
        rightHold,
        doubleClick,
        drag,
        rightDrag,
        move,
        key,
        wait,
        saveAndLoad,
        count
    };
    Kind kind = Kind::wait;
    uint8_t rest = 0;
    int16_t x = 0, y = 0, x2 = 0, y2 = 0;
    uint8_t wait = 0;
};

struct PlayInput {
    uint8_t state = 0;
    std::vector<PlayAction> actions;
};

constexpr size_t kActionSize = 10;

PlayInput decodePlayInput(std::span<const uint8_t> bytes);
std::vector<uint8_t> encodePlayInput(const PlayInput& input);

// The keys a key action presses, by index: the play screen's own and those
// of its windows and the options dialog.
std::span<const uint16_t> playKeys();

// Makes every pass of the main loop on `machine` a tick of the game clock.
void stepClockByPasses(FakeHost& machine);
// Loads the game saved in `slot` and readies a run of the main loop on
// `machine` from it, as every input of the players starts; throws
// EngineError when the game does not load. `clearCarriedOver`, when given,
// runs just before the load, once the game before is off the screen.
void beginPlayFromSlot(FakeHost& machine, int16_t slot,
                       const std::function<void()>& clearCarriedOver = {});

// What a player's actions got to in an input: an object taken onto the
// pointer, a taken object let go where it ends up elsewhere, a brother's
// cast, the save dialog's own Save and its Load (the game loaded from the
// slot chosen), the automap open, a brother carried into another world in
// play (through a doorway: no load of a game counts), and a brother other
// than the centre carried so, along with the centre.
enum class PlayReach : uint8_t {
    take,
    drag,
    cast,
    dialogSave,
    dialogLoad,
    automap,
    doorway,
    bandCarried,
    count
};

// Plays inputs on the demo game set up to a new game on the play screen,
// whose saved games lie in the working folder, with `machine` the current
// host. The new game is kept as the start snapshot; before the first input
// every state is reached from it and kept in a slot of its own.
class ActionPlayer {
public:
    explicit ActionPlayer(FakeHost& machine);
    ~ActionPlayer();
    ActionPlayer(const ActionPlayer&) = delete;
    ActionPlayer& operator=(const ActionPlayer&) = delete;

    // Reaches every state and saves it, once (the first play does it when
    // it has not been done); what went wrong, empty when nothing did.
    std::string saveStates();
    // Plays the input from its state; what went wrong, empty when nothing
    // did: a state not reached, a save that could not be written, a save
    // that needed a field held to load (fieldsHeldInLastSave), a refused
    // load of the game's own save, an engine error in play, or a fatal
    // report (with the error log's text).
    std::string play(const PlayInput& input);
    // The saves made in play and loaded again, over every input so far.
    int savesLoaded() const { return savesLoaded_; }
    // Whether the last input gave the game actions and then ended in a save
    // and load; and whether it saved and loaded the game with actions given
    // both before and after (an input of saves alone does neither).
    bool savedAfterActions() const { return savedAfterActions_; }
    bool savedBetweenActions() const { return savedBetweenActions_; }
    // Whether the last input got to `what`.
    bool reached(PlayReach what) const { return reached_[size_t(what)]; }
    // The bytes of the save that ended the last input, empty when it was
    // not saved.
    std::string lastSave() const;

private:
    // One step of the expanded actions: events given at once, then passes
    // to wait; or the save and load.
    struct Step;

    std::string loadState(size_t state);
    // What the inputs before this one left outside the game cleared.
    void clearCarriedOver();
    std::string saveAndLoad();
    void feed();
    // Notes what the pass got to.
    void watch();

    FakeHost& machine_;
    std::vector<PlayState> states_;
    bool statesSaved_ = false;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waiting_ = 0;
    int passesThisCall_ = 0;
    int passesPlayed_ = 0;
    int savesLoaded_ = 0;
    // The steps of the last input given to the game so far, and what its
    // saves and loads came between.
    int given_ = 0;
    bool savedAfterActions_ = false;
    bool savedBetweenActions_ = false;
    // Whether an input's state is being loaded: its passes are not played.
    bool loading_ = false;
    // The settings and the settings file as the game started.
    Settings startSettings_;
    std::optional<std::string> startSettingsFile_;
    std::array<bool, size_t(PlayReach::count)> reached_{};
    // The world of each brother at the last pass, Nothing before the first.
    std::array<ObjectID, playerActors> worlds_{};
    // The object on the pointer, and where it lay when it was taken.
    ObjectID taken_ = Nothing;
    Location takenFrom_ = Nowhere;
};
