// Saved games that the chunk fuzz targets make of their inputs: the file
// header, then the chunks given in turn, written to a file of the scratch
// folder for the game's reader to open; and the read of such a game from its
// first chunk, with the errors of a bad file caught as the game's load
// catches them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"

// The file the targets' saved games are written to.
constexpr const char* kFuzzSaveName = "FUZZ.SAV";

class FuzzSave {
public:
    FuzzSave() : file_(kSaveHeaderSize, '\0') { file_.replace(0, kSaveMagicSize, kSaveMagic); }

    // A chunk of four-character id `id` holding `size` bytes of `data`.
    FuzzSave& chunk(const char* id, const uint8_t* data, size_t size) {
        file_.append(id, 4);
        for (int i = 0; i < 4; i++)
            file_.push_back(static_cast<char>(size >> (8 * i) & 0xFF));
        file_.append(reinterpret_cast<const char*>(data), size);
        return *this;
    }

    // Writes the file; a file that cannot be written is left to the reader
    // to miss.
    void write(const std::string& name) const {
        if (std::FILE* out = std::fopen(name.c_str(), "wb")) {
            std::fwrite(file_.data(), 1, file_.size(), out);
            std::fclose(out);
        }
    }

private:
    std::string file_;
};

// What the loads of loadFuzzSave gave, which the suite's replay of the
// targets' seeds watches (seedreplay.cpp): the loads begun, those that ran
// to their end, and the records that the targets found in their stores
// after them. A chunk that is an empty list runs to its end without meeting
// one of its reader's checks of a record, so it cannot show that the
// target's stores let a record load; the replay wants a seed whose load
// holds one.
struct FuzzLoads {
    int begun = 0;
    int ended = 0;
    int records = 0;
};

inline FuzzLoads& fuzzLoads() {
    static FuzzLoads loads;
    return loads;
}

// Counts the records that a load left in the target's stores; a chunk of
// fixed size is one record.
inline void countFuzzRecords(size_t count) {
    fuzzLoads().records += static_cast<int>(count);
}

// Writes `save` as `name` and runs `load` on a reader at its first chunk.
// True when `load` ran to its end; false when the file has no chunk or a
// read or engine error stopped the load.
template <class Load>
bool loadFuzzSave(const FuzzSave& save, Load load, const std::string& name = kFuzzSaveName) {
    ++fuzzLoads().begun;
    save.write(name);
    try {
        SaveGameReader reader{name};
        uint32_t id, size;
        if (!reader.seekFirstChunk(id, size))
            return false;
        load(reader);
        ++fuzzLoads().ended;
        return true;
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    return false;
}
