#include "media/ail/midisynth.h"

#include <fluidsynth.h>

namespace {

// FluidSynth prints its complaints by default; the library reports its own.
void quiet(int, const char*, void*) {}

void silenceLog() {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, quiet, nullptr);
}

}  // namespace

struct MidiSynth::Parts {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Parts() {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

std::unique_ptr<MidiSynth> MidiSynth::create(const std::string& soundFont, int rate,
                                             std::string& error) {
    silenceLog();
    auto parts = std::make_unique<Parts>();
    parts->settings = new_fluid_settings();
    if (!parts->settings) {
        error = "The synthesiser cannot start";
        return nullptr;
    }
    fluid_settings_setnum(parts->settings, "synth.sample-rate", rate);
    // The game's music needs neither; both cost time on every frame.
    fluid_settings_setint(parts->settings, "synth.reverb.active", 0);
    fluid_settings_setint(parts->settings, "synth.chorus.active", 0);
    parts->synth = new_fluid_synth(parts->settings);
    if (!parts->synth) {
        error = "The synthesiser cannot start";
        return nullptr;
    }
    if (fluid_synth_sfload(parts->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "The sound font " + soundFont + " cannot be loaded";
        return nullptr;
    }
    return std::unique_ptr<MidiSynth>(new MidiSynth(std::move(parts)));
}

bool MidiSynth::isSoundFont(const std::string& path) {
    return fluid_is_soundfont(path.c_str()) != 0;
}

MidiSynth::MidiSynth(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

MidiSynth::~MidiSynth() = default;

void MidiSynth::send(uint8_t status, uint8_t data1, uint8_t data2) {
    fluid_synth_t* synth = parts_->synth;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, data1);
            break;
        case 0x90:
            if (data2 == 0)
                fluid_synth_noteoff(synth, channel, data1);
            else
                fluid_synth_noteon(synth, channel, data1, data2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, data1, data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, data1, data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, data1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
            break;
        default:
            break;
    }
}

void MidiSynth::silence() {
    fluid_synth_system_reset(parts_->synth);
}

void MidiSynth::render(float* mix, float* scratch, size_t frames, float gain) {
    const int count = static_cast<int>(frames);
    fluid_synth_write_float(parts_->synth, count, scratch, 0, 2, scratch, 1, 2);
    for (size_t i = 0; i < 2 * frames; ++i)
        mix[i] += scratch[i] * gain;
}
