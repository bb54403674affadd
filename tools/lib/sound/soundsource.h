// The demo's sounds as text: tone lists that are synthesised into the
// game's sound effects and loops (16-bit signed mono samples at 22,050 a
// second, as the game's sound resources are), and note lists that are
// written as XMIDI music. Formats in docs/audio.md.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class SoundSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The samples of a tone list, little-endian; throws SoundSourceError with
// the line at fault.
std::vector<uint8_t> synthesiseTones(const std::string& text);
// The XMIDI file of a note list; throws SoundSourceError likewise.
std::vector<uint8_t> writeNotes(const std::string& text);
