// The sound library's drivers, set up from DIG.INI and MDI.INI in the current
// directory, and their master volumes.
//
// DIG.INI, section [Digital]: Device=host, the host's sound output.
// MDI.INI, section [Music]: Device=synth, the General MIDI synthesiser, and
// SoundFont=, the sound font it plays with (Debian's General MIDI font when
// the key is missing or empty).
#include <algorithm>
#include <cstring>

#include "core/files/settings.h"
#include "core/platform/dospath.h"
#include "media/ail/ailstate.h"

using namespace ail;

namespace {

constexpr const char* kDigitalFile = "DIG.INI";
constexpr const char* kMidiFile = "MDI.INI";

// Where Debian's General MIDI sound fonts go, the chosen one first.
constexpr const char* kDefaultSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

std::string profileText(const char* file, const char* section, const char* key) {
    char text[260];
    readProfileString(section, key, "", text, sizeof text, file);
    return text;
}

bool installFailed(std::string error) {
    setLastError(std::move(error));
    return false;
}

// The device a driver file names, or an error when it names another.
bool deviceNamed(const char* file, const char* section, const char* device) {
    const std::string named = profileText(file, section, "Device");
    if (strcasecmp(named.c_str(), device) != 0)
        return installFailed("Unknown device '" + named + "' in " + file);
    return true;
}

std::string chooseSoundFont(const std::string& named) {
    if (!named.empty())
        return hostPath(named);
    for (const char* path : kDefaultSoundFonts) {
        if (MidiSynth::isSoundFont(path))
            return path;
    }
    return {};
}

}  // namespace

int32_t AIL_install_DIG_INI(AilDigitalDriver** driver) {
    *driver = nullptr;
    if (!dosExists(kDigitalFile))
        return kAilNotConfigured;
    if (!deviceNamed(kDigitalFile, "Digital", "host") || !connectOutput())
        return kAilInstallFailed;
    std::lock_guard guard(libraryLock());
    library().digital = std::make_unique<AilDigitalDriver>();
    *driver = library().digital.get();
    return kAilInstalled;
}

int32_t AIL_install_MDI_INI(AilMidiDriver** driver) {
    *driver = nullptr;
    if (!dosExists(kMidiFile))
        return kAilNotConfigured;
    if (!deviceNamed(kMidiFile, "Music", "synth"))
        return kAilInstallFailed;
    const std::string soundFont = chooseSoundFont(profileText(kMidiFile, "Music", "SoundFont"));
    if (soundFont.empty() || !MidiSynth::isSoundFont(soundFont)) {
        setLastError("No General MIDI sound font");
        return kAilInstallFailed;
    }
    if (!connectOutput())
        return kAilInstallFailed;
    std::lock_guard guard(libraryLock());
    library().midi = std::make_unique<AilMidiDriver>();
    library().midi->soundFont = soundFont;
    *driver = library().midi.get();
    return kAilInstalled;
}

int32_t AIL_MDI_driver_type(AilMidiDriver*) {
    return kAilGeneralMidiSynth;
}

void AIL_set_digital_master_volume(AilDigitalDriver* driver, int32_t volume) {
    std::lock_guard guard(libraryLock());
    if (driver)
        driver->masterVolume = std::clamp(volume, 0, 127);
}

void AIL_set_XMIDI_master_volume(AilMidiDriver* driver, int32_t volume) {
    std::lock_guard guard(libraryLock());
    if (driver)
        driver->masterVolume = std::clamp(volume, 0, 127);
}
