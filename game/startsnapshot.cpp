// The start snapshot: slot 999 holds the opening state of the game, so that
// starting over loads it instead of running the new-game set-up again. It is
// rewritten whenever the program file is newer, and whenever it could not be
// loaded.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "core/files/savefile.h"
#include "core/platform/dospath.h"
#include "game/chunktable.h"
#include "game/saveload.h"

namespace {

bool modificationTime(const std::string& path, timespec& time) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    time = info.st_mtim;
    return true;
}

// The time stamp of the program file. argv[0] names it when the program was
// started by a path; when started by a bare name found through the search
// path, the running executable is read through the process's own link.
bool programTime(const char* programPath, timespec& time) {
    return (programPath && modificationTime(programPath, time)) ||
           modificationTime("/proc/self/exe", time);
}

bool olderThan(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A snapshot that starting over could not load: it cannot be read, its chunk
// list is damaged or it lacks a chunk that every load needs.
bool unloadable(const std::string& name) {
    const std::optional<std::vector<uint32_t>> chunks = savedGameChunks(name);
    if (!chunks)
        return true;
    return std::ranges::any_of(requiredChunks(), [&](const SavedChunk* row) {
        return std::ranges::find(*chunks, row->id) == chunks->end();
    });
}

}  // namespace

void writeStartSnapshot(const char* programPath) {
    const std::string name = saveFileName(kStartSnapshotSlot);
    timespec snapshot, program;
    // A program whose time cannot be had leaves an existing snapshot alone.
    if (modificationTime(hostPath(name), snapshot) &&
        (!programTime(programPath, program) || !olderThan(snapshot, program)) && !unloadable(name))
        return;
    writeSavedGame(kStartSnapshotSlot, name.c_str());
}
