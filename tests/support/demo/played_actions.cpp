#include "tests/support/demo/played_actions.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "actors/actormodes.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/savefile.h"
#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/mainloop.h"
#include "core/panels/panel.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/dospath.h"
#include "core/platform/vgaports.h"
#include "core/platform/videocard.h"
#include "core/random.h"
#include "core/services/display.h"
#include "core/services/objects.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"
#include "game/saveload.h"
#include "media/front/audiofront.h"
#include "media/front/music.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "screens/dialogs/optionsdialog.h"
#include "screens/dialogs/saveloaddialog.h"
#include "screens/neighbours/sound.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/motion/ground.h"
#include "tests/support/screen/fake_host.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

constexpr int16_t kFrameWidth = 640;
constexpr int16_t kFrameHeight = 480;
// The slot of the saves in play; the states' slots follow it. Both lie past
// the save dialog's slots, which a player's Save overwrites.
constexpr int16_t kPlaySlot = kSaveSlots;
constexpr int16_t kFirstStateSlot = kPlaySlot + 1;
// A pass of the main loop: a tick of the game clock, as the headless host
// steps its clock.
constexpr uint64_t kPassMicros = 1'000'000 / kGameTicksPerSecond + 1;
// Nine ticks of the game clock, a whole number of microseconds: the host's
// clock stands on a multiple of it when a run's game is loaded, so that the
// passes of every run turn into the same ticks.
constexpr uint64_t kClockPhase = 9 * 1'000'000 / kGameTicksPerSecond;
// Where that phase and a frame of the emulated card start together, on a
// whole second at which a tick of the BIOS clock (65536 counts of its timer
// of 1193182 Hz) starts too, as one does at second 0 and again every 32768
// seconds. Each input starts at the next such point, some three years
// of the host's clock on, so that its 64 bits hold about 190,000 inputs.
constexpr uint64_t kBiosPhase = 32768ull * 1'000'000;
constexpr uint64_t kClockAndFramePhase =
    std::lcm(std::lcm(kClockPhase, kVideoFrameMicros), kBiosPhase);
// Passes a button stays down in a click, and between the presses of a
// double click.
constexpr int kPressPasses = 4;
constexpr int kDoublePasses = 2;
constexpr int kHoldPasses = 40;
// The pointer's stops on the way of a drag.
constexpr int kDragStops = 4;
// Passes of the main loop within one pass of the driver that show a modal
// window open (a dialog, the quit question): there, a save and load left
// for the driver is dropped, and once every action is given Esc is pressed
// now and then; after kStallPasses the run ends, as no one is left to
// answer.
constexpr int kModalPasses = 64;
// The passes an input's actions may take, about half a minute of play: a
// longer input ends there, so that every input runs in a few seconds.
constexpr int kMostPasses = 2400;
constexpr int kEscapeEvery = 32;
constexpr int kStallPasses = 640;

constexpr uint16_t kEscape = 0x011B;
constexpr uint16_t kKeys[] = {kEscape,
                              0x186F /* o */,
                              0x0F09 /* Tab */,
                              0x0231 /* 1 */,
                              0x0332 /* 2 */,
                              0x0433 /* 3 */,
                              0x1E61 /* a */,
                              0x3062 /* b */,
                              0x1769 /* i */,
                              0x1F73 /* s */,
                              0x256B /* k */,
                              0x3920 /* space */,
                              0x1C0D /* Enter */,
                              0x1579 /* y */,
                              0x316E /* n */,
                              0x2E63 /* c */,
                              0x266C /* l */,
                              0x1071 /* q */,
                              0x2D78 /* x */,
                              0x4800 /* Up */,
                              0x5000 /* Down */,
                              0x4B00 /* Left */,
                              0x4D00 /* Right */};

uint16_t word(const uint8_t* at) {
    return uint16_t(at[0] | at[1] << 8);
}

void putWord(std::vector<uint8_t>& out, int16_t value) {
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(uint16_t(value) >> 8));
}

host::Event moveTo(int16_t x, int16_t y) {
    host::Event event{host::Event::Type::MouseMove};
    event.x = x;
    event.y = y;
    return event;
}

host::Event button(uint8_t which, bool pressed) {
    host::Event event{host::Event::Type::MouseButton};
    event.button = which;
    event.pressed = pressed;
    return event;
}

host::Event keyDown(uint16_t key) {
    host::Event event{host::Event::Type::KeyDown};
    event.key = key;
    return event;
}

// The brothers at the village's corner, where the map ends within the view
// on two sides; every state of play lies mid-village.
void mapCorner() {
    const ObjectID brothers[] = {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic};
    for (int i = 0; i < 3; ++i) {
        Actor* brother = actorAddress(brothers[i]);
        brother->move({onGround(1 + i, 1, brother), WorldBaseID});
    }
}

// Fenwic leading among the village's trunks, his brothers beside him, where
// a walk toward open ground meets a trunk within a few steps.
void amongTrunks() {
    const struct {
        ObjectID brother;
        int16_t u, v;
    } places[] = {
        {DemoIds::kTamrel, 534, 118}, {DemoIds::kOsgarth, 572, 118}, {DemoIds::kFenwic, 554, 100}};
    for (const auto& at : places)
        actorAddress(at.brother)->move({{at.u, at.v, 0}, WorldBaseID});
    setCenterBrother(2);
}

// The states an input starts from: the states of play, then the corner and
// the trunks.
std::vector<PlayState> startStates() {
    std::vector<PlayState> states(demoPlayStates().begin(), demoPlayStates().end());
    states.push_back({"mapCorner", mapCorner});
    states.push_back({"amongTrunks", amongTrunks});
    return states;
}

std::string fileText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::string errorLogText() {
    return fileText(kErrorLogFile);
}

// The automap's window, the front one while it is open: the only window of
// its place and size.
constexpr Rect16 kAutoMapWindow = {52, 54, 544, 324};

}  // namespace

PlayInput decodePlayInput(std::span<const uint8_t> bytes) {
    PlayInput input;
    if (bytes.empty())
        return input;
    input.state = bytes[0];
    for (size_t at = 1; at + kActionSize <= bytes.size(); at += kActionSize) {
        const uint8_t* a = bytes.data() + at;
        PlayAction action;
        action.kind = PlayAction::Kind((a[0] & 0x0F) % uint8_t(PlayAction::Kind::count));
        action.rest = a[0] >> 4;
        action.x = int16_t(word(a + 1) % kFrameWidth);
        action.y = int16_t(word(a + 3) % kFrameHeight);
        action.x2 = int16_t(word(a + 5) % kFrameWidth);
        action.y2 = int16_t(word(a + 7) % kFrameHeight);
        action.wait = uint8_t(a[9] % 64 + 1);
        input.actions.push_back(action);
    }
    return input;
}

std::vector<uint8_t> encodePlayInput(const PlayInput& input) {
    std::vector<uint8_t> out{input.state};
    for (const PlayAction& a : input.actions) {
        out.push_back(uint8_t(uint8_t(a.kind) | a.rest << 4));
        for (int16_t value : {a.x, a.y, a.x2, a.y2})
            putWord(out, value);
        out.push_back(uint8_t(a.wait > 0 ? a.wait - 1 : 0));
    }
    return out;
}

std::span<const uint16_t> playKeys() {
    return kKeys;
}

void stepClockByPasses(FakeHost& machine) {
    machine.passStep = kPassMicros;
}

// Each run starts alike: the clock running, the run's flags clear (but a
// fatal report, which the caller tells), the buttons up, no panel holding
// the pointer and the pointer in the middle of the frame with nothing on
// it, the play screen up with the tile mode's state of a new run (the
// steps' counts, the pointer's last look), what the runs before left
// outside the game cleared, the random source seeded afresh, the game
// loaded and shown and the world step due, as when play starts.
void beginPlayFromSlot(FakeHost& machine, int16_t slot,
                       const std::function<void()>& clearCarriedOver) {
    while (gameTime.paused())
        resumeGameClock();
    ClearMessageBuffer();
    gameRunning = 1;
    errorTextWritten = 0;
    messageBufferSilenced = 0;
    machine.events.clear();
    // No panel holds the pointer or awaits a release, none is under it and
    // no place of it is posted, whatever the run before left (a press held
    // on the map as it ended): the move to the middle below is posted and
    // finds the map view under the pointer anew.
    if (gPanel* captured = windowManager.activePanel)
        captured->deactivate();
    windowManager.leftLatch = windowManager.rightLatch = 0;
    windowManager.hoverPanel = nullptr;
    resetInputQueue();
    for (const host::Event& event :
         {button(0, false), button(1, false), moveTo(kFrameWidth / 2, kFrameHeight / 2)})
        machine.push(event);
    setDisplayFlags(kDisplayBlackedOut, 1);
    enableUIDrawing();
    GameMode::setStack(&playMode, &tileMode, nullptr);
    GameMode::update();
    enableDisplay();
    runMainLoopPass();
    resetMouseInfo();
    resetTileModeState();
    if (clearCarriedOver)
        clearCarriedOver();
    machine.micros += kClockPhase - machine.micros % kClockPhase;
    // The game before torn down first, as the game's own load does, and the
    // random source seeded once it is gone: the pass above and the tear-down
    // drew from it by what the game before held, and the load's first
    // picture may draw an actor's idle pause from it.
    clearGameState();
    qzv2::srand(1);
    readSavedGame(slot);
    showLoadedGame();
    // The rates count from the loaded game's clock, not the clock of the
    // game before: the map view's sets the path finder's budget.
    for (FrameCounter* rate :
         {static_cast<FrameCounter*>(&displayRate), &engineRate, &messageRate}) {
        rate->lastTick = gameTime;
        rate->fps = 0;
    }
    refreshDisplay();
    worldStepCountdown.start(0);
}

struct ActionPlayer::Step {
    std::vector<host::Event> events;
    int passes = 0;
    bool saveAndLoad = false;
};

namespace {

// The steps of one action.
template <class Steps>
void expand(const PlayAction& a, Steps& steps) {
    using Kind = PlayAction::Kind;
    const auto add = [&](std::vector<host::Event> events, int passes) {
        steps.push_back({std::move(events), passes, false});
    };
    const uint8_t which =
        a.kind == Kind::rightClick || a.kind == Kind::rightHold || a.kind == Kind::rightDrag ? 1
                                                                                             : 0;
    switch (a.kind) {
        case Kind::click:
        case Kind::rightClick:
        case Kind::hold:
        case Kind::rightHold:
            add({moveTo(a.x, a.y)}, a.rest);
            add({button(which, true)},
                a.kind == Kind::hold || a.kind == Kind::rightHold ? kHoldPasses : kPressPasses);
            add({button(which, false)}, a.wait);
            break;
        case Kind::doubleClick:
            add({moveTo(a.x, a.y)}, a.rest);
            add({button(0, true)}, kDoublePasses);
            add({button(0, false)}, kDoublePasses);
            add({button(0, true)}, kDoublePasses);
            add({button(0, false)}, a.wait);
            break;
        case Kind::drag:
        case Kind::rightDrag:
            add({moveTo(a.x, a.y)}, a.rest);
            add({button(which, true)}, kPressPasses);
            for (int stop = 1; stop <= kDragStops; ++stop)
                add({moveTo(int16_t(a.x + (a.x2 - a.x) * stop / kDragStops),
                            int16_t(a.y + (a.y2 - a.y) * stop / kDragStops))},
                    kDoublePasses);
            add({button(which, false)}, a.wait);
            break;
        case Kind::move:
            add({moveTo(a.x, a.y)}, a.wait);
            break;
        case Kind::key:
            add({keyDown(kKeys[size_t(a.x) % std::size(kKeys)])}, a.wait);
            break;
        case Kind::wait:
            add({}, 8 * a.wait);
            break;
        case Kind::saveAndLoad:
        case Kind::count:
            steps.push_back({{}, 0, true});
            break;
    }
}

}  // namespace

ActionPlayer::ActionPlayer(FakeHost& machine)
    : machine_(machine), states_(startStates()), startSettings_(settings) {
    stepClockByPasses(machine_);
    machine_.onEndPass = [this] { feed(); };
    SetMessageBuffering(true);
    if (dosExists(kSettingsFile))
        startSettingsFile_ = fileText(hostPath(kSettingsFile));
    writeSavedGame(kStartSnapshotSlot, "");
}

ActionPlayer::~ActionPlayer() {
    machine_.onEndPass = nullptr;
    machine_.passStep = 0;
}

// Every state reached from the new game and saved in its slot, all before
// the first input: what play leaves outside the saved game (the terrain and
// pictures in memory, say) is then alike for each.
std::string ActionPlayer::saveStates() {
    if (statesSaved_)
        return {};
    for (size_t state = 0; state < states_.size(); ++state) {
        try {
            readStartSnapshot();
            showLoadedGame();
            states_[state].reach();
            writeSavedGame(int16_t(kFirstStateSlot + state), states_[state].name);
            if (!runSucceeded)
                return std::string("the state ") + states_[state].name +
                       " ends in a fatal report: " + errorLogText();
            if (!fieldsHeldInLastSave().empty())
                return std::string("the save of the state ") + states_[state].name +
                       " needed fields held to load:\n" +
                       describeHeldFields(fieldsHeldInLastSave());
        } catch (const std::runtime_error& error) {
            return std::string("the state ") + states_[state].name +
                   " is not reached: " + error.what();
        } catch (const EngineError&) {
            return std::string("the state ") + states_[state].name +
                   " is not saved: " + MessageBufferText();
        }
    }
    statesSaved_ = true;
    return {};
}

std::string ActionPlayer::loadState(size_t state) {
    steps_.clear();
    next_ = 0;
    waiting_ = 0;
    passesThisCall_ = 0;
    passesPlayed_ = 0;
    given_ = 0;
    savedAfterActions_ = false;
    savedBetweenActions_ = false;
    reached_ = {};
    taken_ = Nothing;
    worlds_.fill(Nothing);
    // The passes of the load, the first of them on the game before, are no
    // player's: nothing they show is watched.
    loading_ = true;
    std::string failure;
    try {
        beginPlayFromSlot(machine_, int16_t(kFirstStateSlot + state),
                          [this] { clearCarriedOver(); });
    } catch (const EngineError&) {
        failure = std::string("the state ") + states_[state].name +
                  " does not load: " + MessageBufferText();
    }
    loading_ = false;
    return failure;
}

// What outlives a game in the process or the folder and would make an input
// play on differently after the inputs before it. Left over from them: the
// dialog's slots and the settings file's last game, which the Save form
// offers; the settings that the options dialog toggles; the rotation of the
// actors' re-evaluation and the day and night palette made for the last
// light level (which decides whether a fade starts), neither of which the
// game saves; the music's theme (a calm one is drawn from the random source
// when the last was none of them) with the map view's last map, of which
// the music was told (a load on another map tells it anew), and the ambient
// sounds' one-shot timer, all as at the program's start; the options dialog's load request; the
// host's clock
// within a frame of the emulated card, and the card's beam line and the
// time of its next look at the picture, which decide how many host passes
// the first refresh takes.
void ActionPlayer::clearCarriedOver() {
    for (int16_t slot = 0; slot <= kPlaySlot; ++slot)
        dosRemove(saveFileName(slot));
    if (startSettingsFile_)
        std::ofstream(hostPath(kSettingsFile), std::ios::binary) << *startSettingsFile_;
    else
        dosRemove(kSettingsFile);
    settings = startSettings_;
    setChannelVolume(kSoundVolumeChannels, int8_t(settings.soundVolume));
    setChannelVolume(kSpeechVolumeChannels, int8_t(settings.voiceVolume));
    setChannelVolume(kMusicVolumeChannels, int8_t(settings.musicVolume));
    playMusicByID(0);
    music = MusicState();
    resetMapView();
    audioFront.oneShotLastTick = 0;
    audioFront.oneShotElapsed = 0;
    syncAudioOptions();
    loadRequested = 0;
    reevaluateIndex = 0;
    std::memset(dayNightPalette, 0, kPaletteBytes);
    lastLightLevel = 0;
    // A frame and more on, to where a frame of the card and a phase of the
    // game clock start together: the card's next look is then due at once.
    machine_.micros += kVideoFrameMicros + kClockAndFramePhase -
                       (machine_.micros + kVideoFrameMicros) % kClockAndFramePhase;
    ResetVgaPorts();
}

std::string ActionPlayer::lastSave() const {
    return fileText(hostPath(saveFileName(kPlaySlot)));
}

std::string ActionPlayer::saveAndLoad() {
    ClearMessageBuffer();
    std::string failure;
    try {
        failure = writeSavedGameInPlay(kPlaySlot, "play");
    } catch (const EngineError&) {
        return std::string("the save fails: ") + MessageBufferText();
    }
    if (!failure.empty())
        return "the save is not written: " + failure;
    if (!fieldsHeldInLastSave().empty())
        return "the game's own save needed fields held to load:\n" +
               describeHeldFields(fieldsHeldInLastSave());
    try {
        readSavedGame(kPlaySlot);
    } catch (const GameError& error) {
        return "the game's own save is refused: code " + std::to_string(error.code) + ", " +
               error.detail + " " + MessageBufferText();
    } catch (const EngineError&) {
        return std::string("the game's own save is refused: ") + MessageBufferText();
    }
    try {
        showLoadedGame();
        refreshDisplay();
    } catch (const EngineError&) {
        return std::string("the loaded save fails to show: ") + MessageBufferText();
    }
    ++savesLoaded_;
    return {};
}

// Called at the end of every pass of the main loop, the driver's own and
// those of the modal windows within them: hands the host the next step's
// events once the step before has waited its passes.
void ActionPlayer::feed() {
    if (loading_)
        return;
    watch();
    ++passesThisCall_;
    if (++passesPlayed_ > kMostPasses) {
        next_ = steps_.size();
        waiting_ = 0;
    }
    if (waiting_ > 0) {
        --waiting_;
        return;
    }
    if (next_ < steps_.size()) {
        const Step& step = steps_[next_];
        if (step.saveAndLoad) {
            if (passesThisCall_ > kModalPasses)
                ++next_;
            return;
        }
        for (const host::Event& event : step.events)
            machine_.push(event);
        waiting_ = step.passes;
        ++next_;
        ++given_;
        return;
    }
    if (passesThisCall_ > kModalPasses && passesThisCall_ % kEscapeEvery == 0)
        machine_.push(keyDown(kEscape));
    if (passesThisCall_ > kStallPasses)
        gameRunning = 0;
}

void ActionPlayer::watch() {
    const auto reach = [this](PlayReach what) { reached_[size_t(what)] = true; };
    GameObject* held = mouseInfo.getObject();
    if (held && held->containmentSet() & isTangible && held->thisID() != taken_) {
        reach(PlayReach::take);
        taken_ = held->thisID();
        takenFrom_ = {held->location, held->IDParent()};
    } else if (!held && taken_ != Nothing) {
        const GameObject* let = GameObject::objectAddress(taken_);
        const Location at{let->location, let->IDParent()};
        if (at.context != ObjectLimbo &&
            (at.context != takenFrom_.context || !(TilePoint(at) == TilePoint(takenFrom_))))
            reach(PlayReach::drag);
    }
    for (const PlayerActor& player : playerList) {
        const Actor* brother = player.getActor();
        const MotionTask* motion = brother ? actorMoveTask(brother) : nullptr;
        if (motion && motion->motionType == motionCastSpell)
            reach(PlayReach::cast);
    }
    if (const gWindow* front = windowManager.frontWindow()) {
        const Rect16& at = front->getExtent();
        if (at.x == kAutoMapWindow.x && at.y == kAutoMapWindow.y &&
            at.width == kAutoMapWindow.width && at.height == kAutoMapWindow.height)
            reach(PlayReach::automap);
    }
    // The options dialog's load, asked for in this pass, clears the game and
    // puts the brothers wherever its game holds them: that is no doorway.
    if (loadRequested) {
        worlds_.fill(Nothing);
        return;
    }
    // A brother who is not the centre crosses no doorway by himself: the
    // centre's crossing carries him along.
    for (int16_t i = 0; i < playerActors; ++i) {
        const ObjectID world = playerList[i].getActor()->getWorldLocation().context;
        if (worlds_[size_t(i)] != Nothing && world != worlds_[size_t(i)]) {
            reach(PlayReach::doorway);
            if (i != centerActor)
                reach(PlayReach::bandCarried);
        }
        worlds_[size_t(i)] = world;
    }
}

std::string ActionPlayer::play(const PlayInput& input) {
    const size_t state = input.state % states_.size();
    std::string finding = saveStates();
    if (finding.empty() && !runSucceeded)
        finding = "a fatal report before the input: " + errorLogText();
    if (!finding.empty())
        return finding;
    finding = loadState(state);
    if (!finding.empty())
        return finding;
    for (const PlayAction& action : input.actions)
        expand(action, steps_);
    const int16_t started = gameStarted;
    gameStarted = 1;
    ClearMessageBuffer();
    // The steps given before the first save and load that followed some.
    int givenBeforeSave = 0;
    while (finding.empty() && gameRunning && runSucceeded &&
           (next_ < steps_.size() || waiting_ > 0)) {
        if (waiting_ == 0 && steps_[next_].saveAndLoad) {
            ++next_;
            const int given = given_;
            finding = saveAndLoad();
            if (finding.empty() && givenBeforeSave == 0)
                givenBeforeSave = given;
            continue;
        }
        passesThisCall_ = 0;
        try {
            runMainLoopPass();
        } catch (const EngineError&) {
            finding = std::string("play fails: ") + MessageBufferText();
        }
        // The options dialog carries out its load before the pass that
        // opened it ends; the start snapshot's load is its New Game.
        if (loadRequested) {
            if (loadSlot >= 0 && loadSlot < kSaveSlots)
                reached_[size_t(PlayReach::dialogLoad)] = true;
            loadRequested = 0;
        }
    }
    // A game that was quit, or left in a window no one could close, is not
    // saved at the end.
    if (finding.empty() && !runSucceeded)
        finding = "a fatal report: " + errorLogText();
    savedBetweenActions_ = givenBeforeSave > 0 && given_ > givenBeforeSave;
    if (finding.empty() && gameRunning) {
        finding = saveAndLoad();
        savedAfterActions_ = finding.empty() && given_ > 0;
    }
    if (finding.empty() && !runSucceeded)
        finding = "a fatal report in the last save and load: " + errorLogText();
    gameStarted = started;
    gameRunning = 1;
    steps_.clear();
    for (int16_t slot = 0; slot < kSaveSlots; ++slot)
        if (dosExists(saveFileName(slot)))
            reached_[size_t(PlayReach::dialogSave)] = true;
    return finding;
}
