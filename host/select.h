// Chooses and builds the host from the environment (docs/host.md):
//   QZV2_HOST        "sdl" or "headless"; by default sdl when a display is
//                    there and SDL's video starts, else headless (the
//                    reason told on stderr)
//   QZV2_INPUT       path of an input script to play
//   QZV2_SCREENSHOT  path of a PNG of the last frame, written at the end
//   QZV2_AUDIO_OUT   path of a WAV file of the headless host's mixed sound,
//                    written at the end
#pragma once

#include <memory>

#include "core/platform/host.h"

namespace host {

// The host the environment asks for. Null, after a message on stderr, when
// QZV2_HOST names no host or the input script cannot be read; the program
// then ends with status 255.
std::unique_ptr<Host> createFromEnvironment();

// Writes the last frame through the current host to QZV2_SCREENSHOT, when
// that is set; the program calls it as it ends. False, after a message on
// stderr, when the screenshot was asked for and could not be written.
bool writeFinalScreenshot();
// Writes what the headless host mixed, from the start, to QZV2_AUDIO_OUT as
// a 16-bit stereo WAV file, when that is set. False, after a message on
// stderr, when it was asked for and could not be written (or the host is not
// headless).
bool writeFinalAudio();

}  // namespace host
