// One saved chunk at a time, through the real writer and reader: the bytes a
// chunk writer puts, and a chunk reader run on given bytes. The saved games
// go to a fresh folder of the test's own.
#pragma once

#include <cstdio>
#include <string>

#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/world/savebuilder.h"

class ChunkFixture {
public:
    ChunkFixture() { std::snprintf(settings.saves, sizeof settings.saves, "%s", ".\\"); }

    std::string written(void (*write)(SaveGameWriter&)) const {
        {
            SaveGameWriter writer(1, "chunk");
            write(writer);
            writer.commit();
        }
        SaveGameReader reader(saveFileName(1));
        uint32_t id, size;
        std::string data;
        if (reader.seekFirstChunk(id, size)) {
            data.resize(size);
            reader.read(data.data(), size);
        }
        return data;
    }

    void read(uint32_t id, const std::string& data, void (*read)(SaveGameReader&)) const {
        dir.write("CHUNK.SAV", SaveFileBuilder("chunk").chunk(id, data).bytes());
        SaveGameReader reader(std::string("CHUNK.SAV"));
        uint32_t found, size;
        if (reader.seekFirstChunk(found, size))
            read(reader);
    }

private:
    ScopedTempDir dir;
};
