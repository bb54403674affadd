// The demo world that the build packs into build/demo, for tests that run the
// whole start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Copies the demo world's files into a folder, without its videos: the copy's
// settings switch the videos off.
void copyDemoWorld(const std::filesystem::path& to);
// Copies the demo's videos into a folder that holds a copy of the demo world,
// and switches them on in its settings.
void copyDemoVideos(const std::filesystem::path& to);
// Copies one file of the demo world (SCRIPTS.HRS, QZV.HRS, ...) into a folder.
void copyDemoFile(const char* name, const std::filesystem::path& to);

// A word of a record of the demo's object file: the resource (OBJE, the
// objects, 19 bytes each, or ACTO, the actors, 91 bytes each), the record's
// index, the word's offset in the record and its new value.
struct RecordWord {
    const char* resource;
    int index;
    int offset;
    uint16_t value;
};
// Packs the demo's object file (QZV.HRS) again, from its description
// (demo/resfiles/QZV.txt) as `edit` leaves it, into a folder that holds a
// copy of the demo world; false when `edit` answers false or the file cannot
// be packed.
bool packDemoObjectFile(const std::filesystem::path& to,
                        const std::function<bool(std::string& description)>& edit);
// The same with these words changed; false when a word lies outside its
// resource's records.
bool packDemoRecords(const std::filesystem::path& to, const std::vector<RecordWord>& words);
