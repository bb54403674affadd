/*
 * Opens FluidSynth's shared library at run time and hands out a table of function pointers into
 * it. The work is the initialiser of one static, so it runs on the first call and both outcomes
 * are kept: later callers get the same table or the same error text without another attempt. Every
 * symbol but the OpenMP one must be found before the table is given out.
 */
#include "media/ail/fluidlib.h"

#include <dlfcn.h>

#include "media/sharedlibrary.h"

namespace {

// The run-time library of the FluidSynth the program was built against.
constexpr const char* kLibraryName = "libfluidsynth.so.3";

// FluidSynth prints its complaints by default; the sound library reports its
// own.
void quiet(int, const char*, void*) {}

struct Opened {
    FluidLib lib{};
    std::string error;
    bool ok = false;
};

Opened open() {
    Opened opened;
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        opened.error = std::string("The synthesiser's library cannot be loaded: ") + dlerror();
        return opened;
    }
    FluidLib& lib = opened.lib;
    // Needed only while opening, so it is not part of the table.
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;
    const bool found = findSymbol({handle}, "new_fluid_settings", lib.newSettings) &&
                       findSymbol({handle}, "delete_fluid_settings", lib.deleteSettings) &&
                       findSymbol({handle}, "fluid_settings_setnum", lib.setNum) &&
                       findSymbol({handle}, "fluid_settings_setint", lib.setInt) &&
                       findSymbol({handle}, "new_fluid_synth", lib.newSynth) &&
                       findSymbol({handle}, "delete_fluid_synth", lib.deleteSynth) &&
                       findSymbol({handle}, "fluid_synth_sfload", lib.loadSoundFont) &&
                       findSymbol({handle}, "fluid_synth_noteon", lib.noteOn) &&
                       findSymbol({handle}, "fluid_synth_noteoff", lib.noteOff) &&
                       findSymbol({handle}, "fluid_synth_key_pressure", lib.keyPressure) &&
                       findSymbol({handle}, "fluid_synth_cc", lib.controlChange) &&
                       findSymbol({handle}, "fluid_synth_program_change", lib.programChange) &&
                       findSymbol({handle}, "fluid_synth_channel_pressure", lib.channelPressure) &&
                       findSymbol({handle}, "fluid_synth_pitch_bend", lib.pitchBend) &&
                       findSymbol({handle}, "fluid_synth_system_reset", lib.systemReset) &&
                       findSymbol({handle}, "fluid_synth_write_float", lib.writeFloat) &&
                       findSymbol({handle}, "fluid_set_log_function", setLogFunction);
    // The chain above stops at the first name not found, so no later look-up comes between that
    // failure and dlerror. The text is copied before dlclose, which may replace it.
    if (!found) {
        opened.error = std::string("The synthesiser's library lacks a call: ") + dlerror();
        dlclose(handle);
        return opened;
    }
    // Found among the library's own dependencies, where its OpenMP run-time
    // is; a FluidSynth built without OpenMP has none.
    findSymbol({handle}, "omp_set_num_threads", lib.setLoaderThreads);
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        setLogFunction(level, quiet, nullptr);
    // The handle stays open on success, since the table's pointers lead into the library.
    opened.ok = true;
    return opened;
}

}  // namespace

const FluidLib* fluidLib(std::string& error) {
    // Several loader threads may arrive here together; the language lets one run the initialiser
    // while the others wait.
    static const Opened opened = open();
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.lib;
}
