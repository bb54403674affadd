/*
 * Turns a saved game into text by walking its chunks with SaveGameReader, which reports a failure
 * by throwing. Each line is appended as soon as it is read, so a file that breaks off midway still
 * leaves the lines before the break in the listing.
 */
#include "tools/lib/world/savelister.h"

#include <cstdio>

#include "core/files/savefile.h"

namespace {

// Bytes from a file shown as text: anything unprintable becomes '.'.
std::string printable(std::string text) {
    // Where char is signed, bytes from 0x80 up are negative and the first test catches them; where
    // it is unsigned, the second does.
    for (char& c : text) {
        if (c < 0x20 || c > 0x7E)
            c = '.';
    }
    return text;
}

// The lowest byte comes first, as in the file: 0x44434241 gives "ABCD".
std::string idText(uint32_t id) {
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(id >> (8 * i));
    return printable(text);
}

}  // namespace

bool listSavedGame(const std::string& fileName, std::string& listing) {
    try {
        SaveGameReader reader(fileName);
        const auto& header = reader.header();
        listing += "magic \"" +
                   printable(std::string(header.begin(), header.begin() + kSaveMagicSize)) + "\"\n";
        listing += "description \"" + printable(reader.description()) + "\"\n";
        uint32_t id, size;
        for (bool more = reader.seekFirstChunk(id, size); more;
             more = reader.seekNextChunk(id, size)) {
            char line[32];
            std::snprintf(line, sizeof line, "%s %10u\n", idText(id).c_str(), size);
            listing += line;
        }
        return true;
    } catch (const SaveGameReadError&) {
        return false;
    }
}
