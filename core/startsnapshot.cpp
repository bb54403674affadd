// The start snapshot: slot 999 holds the opening state of the game, so that
// starting over loads it instead of running the new-game set-up again. It is
// rewritten whenever the program file is newer.
#include <sys/stat.h>

#include <string>

#include "core/platform/dospath.h"
#include "core/savefile.h"
#include "core/saveload.h"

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

}  // namespace

void writeStartSnapshot(const char* programPath) {
    const std::string name = saveFileName(kStartSnapshotSlot);
    timespec snapshot, program;
    // A program whose time cannot be had leaves an existing snapshot alone.
    if (modificationTime(hostPath(name), snapshot) &&
        (!programTime(programPath, program) || !olderThan(snapshot, program)))
        return;
    writeSavedGame(kStartSnapshotSlot, name.c_str());
}
