// FluidSynth, opened when the first piece of music plays rather than when the
// program starts: the library and the dozens it needs cost a program that
// plays no music (the tests, the tools, a silent game) more start-up time
// than the rest of the game's start together. The only code that opens it.
#pragma once

#include <fluidsynth.h>

#include <string>

struct FluidLib {
    decltype(&::new_fluid_settings) newSettings;
    decltype(&::delete_fluid_settings) deleteSettings;
    decltype(&::fluid_settings_setnum) setNum;
    decltype(&::fluid_settings_setint) setInt;
    decltype(&::new_fluid_synth) newSynth;
    decltype(&::delete_fluid_synth) deleteSynth;
    decltype(&::fluid_synth_sfload) loadSoundFont;
    decltype(&::fluid_synth_noteon) noteOn;
    decltype(&::fluid_synth_noteoff) noteOff;
    decltype(&::fluid_synth_key_pressure) keyPressure;
    decltype(&::fluid_synth_cc) controlChange;
    decltype(&::fluid_synth_program_change) programChange;
    decltype(&::fluid_synth_channel_pressure) channelPressure;
    decltype(&::fluid_synth_pitch_bend) pitchBend;
    decltype(&::fluid_synth_system_reset) systemReset;
    decltype(&::fluid_synth_write_float) writeFloat;
    // The thread count of the OpenMP run-time FluidSynth loads its sound fonts
    // with; null when it has none.
    void (*setLoaderThreads)(int count);
};

// The library, opened on the first call in the program and kept open; null,
// with the reason in `error`, when it cannot be opened. Safe on any thread.
const FluidLib* fluidLib(std::string& error);
