// The sound library the game's audio system is written against: drivers set
// up from their INI files, digital samples mixed into the host's sound output,
// XMIDI sequences played through a General MIDI synthesiser, master volumes
// and timers. The calls keep the names the game knows them by; what they do
// is our own (see docs/audio.md).
//
// Every call is made on the main thread. The host pulls the mix on a thread
// of its own; the library's lock keeps the two apart. Calls on a null sample
// or sequence do nothing (its status is done).
#pragma once

#include <cstdint>

struct AilDigitalDriver;
struct AilMidiDriver;
struct AilSample;
struct AilSequence;

// Statuses of a sample or a sequence.
constexpr uint32_t kAilDone = 2;
constexpr uint32_t kAilPlaying = 4;
constexpr uint32_t kAilStopped = 8;

// Results of the driver installers.
constexpr int32_t kAilInstalled = 0;
constexpr int32_t kAilNotConfigured = 1;
constexpr int32_t kAilInstallFailed = 2;

// Sample types and format flags.
constexpr int32_t kAilMono8 = 0;
constexpr int32_t kAilMono16 = 1;
constexpr int32_t kAilStereo8 = 2;
constexpr int32_t kAilStereo16 = 3;
constexpr uint32_t kAilSigned = 1;
constexpr uint32_t kAilOtherByteOrder = 2;

// The driver type of the General MIDI synthesiser: not an FM synthesiser.
constexpr int32_t kAilGeneralMidiSynth = 0;

// Start and end of the library. Shutting down stops and releases everything
// it made: drivers, samples, sequences and timers.
void AIL_startup();
void AIL_shutdown();
// Preferences are kept; none changes what the library does. Returns the
// value it had.
int32_t AIL_set_preference(uint32_t number, int32_t value);
// The text of the last failure.
const char* AIL_last_error();

// The library's lock: the mix waits while it is held. It nests.
void AIL_lock();
void AIL_unlock();

// Timers. Nothing runs at interrupt time on this machine, so a timer is a
// clock rather than a stream of calls: its callback is told when the timer
// starts and when it stops, and the clock it drives counts its own ticks
// from the host's clock. Registering gives -1 when every timer is taken.
using AilTimerCallback = void (*)(bool running);
int32_t AIL_register_timer(AilTimerCallback callback);
void AIL_set_timer_frequency(int32_t timer, uint32_t hertz);
void AIL_start_timer(int32_t timer);
void AIL_stop_timer(int32_t timer);
void AIL_stop_all_timers();
void AIL_release_all_timers();

// Drivers, from DIG.INI and MDI.INI in the current directory: 0 and a driver
// when installed, 1 when the file is missing, 2 with AIL_last_error set when
// the driver cannot run.
int32_t AIL_install_DIG_INI(AilDigitalDriver** driver);
int32_t AIL_install_MDI_INI(AilMidiDriver** driver);
int32_t AIL_MDI_driver_type(AilMidiDriver* driver);
void AIL_set_digital_master_volume(AilDigitalDriver* driver, int32_t volume);
void AIL_set_XMIDI_master_volume(AilMidiDriver* driver, int32_t volume);

// Samples: data played from memory that the caller keeps, either one block
// (address, loop count, start) or two halves streamed in turn (buffer ready,
// load buffer). Volumes run from 0 to 127; a loop count of 0 repeats for ever.
AilSample* AIL_allocate_sample_handle(AilDigitalDriver* driver);
void AIL_release_sample_handle(AilSample* sample);
void AIL_init_sample(AilSample* sample);
void AIL_set_sample_type(AilSample* sample, int32_t type, uint32_t flags);
void AIL_set_sample_playback_rate(AilSample* sample, int32_t rate);
void AIL_set_sample_volume(AilSample* sample, int32_t volume);
int32_t AIL_sample_volume(AilSample* sample);
void AIL_set_sample_address(AilSample* sample, const void* data, uint32_t length);
void AIL_set_sample_loop_count(AilSample* sample, int32_t count);
void AIL_start_sample(AilSample* sample);
void AIL_end_sample(AilSample* sample);
uint32_t AIL_sample_status(AilSample* sample);
// The half (0 or 1) that wants data next, or -1 while both hold data.
int32_t AIL_sample_buffer_ready(AilSample* sample);
// Hands a half its data and starts the sample if it is not playing; a half
// of length 0 marks the end of the stream.
void AIL_load_sample_buffer(AilSample* sample, uint32_t half, const void* data, uint32_t length);

// Sequences: XMIDI data, converted when initialised (the data need not be
// kept). Initialising gives 1, or 0 with AIL_last_error set when the data is
// not a sequence; the length bounds what is read.
AilSequence* AIL_allocate_sequence_handle(AilMidiDriver* driver);
void AIL_release_sequence_handle(AilSequence* sequence);
int32_t AIL_init_sequence(AilSequence* sequence, const void* data, uint32_t length,
                          int32_t sequenceNumber);
void AIL_set_sequence_loop_count(AilSequence* sequence, int32_t count);
void AIL_start_sequence(AilSequence* sequence);
void AIL_end_sequence(AilSequence* sequence);
uint32_t AIL_sequence_status(AilSequence* sequence);
int32_t AIL_sequence_volume(AilSequence* sequence);
// Moves the volume to `volume` in a straight line over `milliseconds`.
void AIL_set_sequence_volume(AilSequence* sequence, int32_t volume, int32_t milliseconds);
// Our own, not a call of the game's: a sequence's synthesiser loads on a
// thread of its own when the sequence first starts, and the sequence waits at
// its start until it is in. This returns once every load under way has
// ended, for a test that listens from the first note.
void ailWaitForSynthesisers();
