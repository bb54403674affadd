/*
 * Settles the emulated current directory once, from the environment first and otherwise from where
 * the running program lies.
 */
#include "core/files/datafolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/platform/dospath.h"

namespace {

// The running program is the one a build tree made, not a copy elsewhere.
bool runningBuiltProgram(const char* builtProgram) {
    // A lookup that fails, as for a build path that is gone, gives false here instead of an
    // exception.
    std::error_code error;
    return builtProgram && *builtProgram &&
           std::filesystem::equivalent("/proc/self/exe", builtProgram, error);
}

}  // namespace

bool chooseDataFolder(const char* builtProgram, const char* builtDemo) {
    std::error_code error;
    if (const char* named = std::getenv("QZV2_DATA"); named && *named) {
        if (!std::filesystem::is_directory(named, error)) {
            std::fprintf(stderr, "QZV2_DATA: no folder named %s\n", named);
            return false;
        }
        // Made absolute at once, so a relative name no longer depends on the process's directory.
        setDosCurrentDirectory(std::filesystem::absolute(named, error).string());
        return true;
    }
    setDosCurrentDirectory(runningBuiltProgram(builtProgram) && builtDemo ? builtDemo : "");
    return true;
}
