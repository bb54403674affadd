/*
 * Checks, opens and closes the game's resource files, driven by one table, and reads whole
 * resources or host files into newly allocated memory. checkDataFiles() asks about missing files
 * and opens no resource file; openResourceFiles() fills the globals in table order, and
 * closeResourceFiles() empties them in reverse. The resource readers share seekWholeResource(),
 * which starts a read sequence that they go on to finish, and the allocators, which throw rather
 * than return null. The caller owns the block or handle returned; if the read throws, the reader
 * frees it first.
 */
#include "core/resources/resources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/lebytes.h"
#include "core/files/settings.h"
#include "core/inputq.h"
#include "core/platform/dospath.h"
#include "core/services/audio.h"

ResourceFile* resFile = nullptr;
ResourceFile* objResFile = nullptr;
ResourceFile* dataResFile = nullptr;
ResourceFile* scriptResFile = nullptr;
ResourceFile* voiceResFile = nullptr;
ResourceFile* soundResFile = nullptr;

namespace {

constexpr int8_t kCannotOpen = 22;
constexpr int8_t kMissingFile = 23;
constexpr int8_t kInUse = 27;

struct ResourceFileSet {
    ResourceFile** global;
    const char* name;
    // Comes from settings such as imageFile, whose value is used here as a folder and not as a
    // file name.
    const char* directory;
    const char* prefix;
    const char* label;
};

// In the order of checking and opening; closing runs backwards.
const ResourceFileSet kFiles[] = {
    {&resFile, "QZVIMAGE.HRS", settings.imageFile, "..\\resfile\\", "Imagery resource file"},
    {&objResFile, "QZV.HRS", settings.mainResFile, "..\\resfile\\", "Object resource file"},
    {&dataResFile, "QZVDATA.HRS", settings.dataFile, "..\\resfile\\", "Data resource file"},
    {&scriptResFile, "SCRIPTS.HRS", settings.scriptFile, "..\\scripts\\", "Script resource file"},
    {&voiceResFile, "QZVVOICE.HRS", settings.voiceFile, "..\\sound\\", "Voice resource file"},
    {&soundResFile, "QZVSOUND.HRS", settings.soundFile, "..\\sound\\", "Sound resource file"},
};

bool readable(const std::string& path) {
    return ::access(hostPath(path).c_str(), R_OK) == 0;
}

// The host file a DOS path names, absolute: an error about a data file names
// the folder it was looked for in, not the settings' relative name.
std::string lookedAtPath(const std::string& dosPath) {
    const std::string path = hostPath(dosPath);
    std::error_code error;
    // With an error_code a file system error does not throw, so the message still gets a path, if
    // only the unresolved one.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

[[noreturn]] void resourceMissing(RES_ID id) {
    throw EngineError("Error reading resource ID '%s'.\n", resIdText(id).data());
}

// Makes the resource current and gives its size, or ends fatally when it is
// missing, empty or shorter than `least` bytes.
uint32_t seekWholeResource(ResourceContext* context, RES_ID id, int32_t least) {
    VERIFY(context);
    // An absent resource has size 0, so one test covers both missing and empty. On return the read
    // sequence is open: the caller reads and then calls finishRead().
    const int32_t size = context->size(id);
    if (size <= 0 || size < least || !context->seek(id))
        resourceMissing(id);
    return static_cast<uint32_t>(size);
}

}  // namespace

std::string dataFilePath(const char* directory, const char* name) {
    return directoryPrefix(directory) + name;
}

int32_t checkDataFiles() {
    for (const ResourceFileSet& file : kFiles)
        checkDataFile(file.directory, file.name, kCannotOpen);
    locateVideos("INTRO.SMK");
    return 1;
}

int32_t checkDataFile(const char* directory, const char* name, int8_t code) {
    const std::string path = dataFilePath(directory, name);
    // Each time the prompt is accepted the file is looked for again, so the player can supply it
    // and go on.
    while (!dosExists(path)) {
        if (!errorPrompt(kMissingFile, "Looking for a program data file"))
            break;
        // Input given while the question was open is not taken as a skip later.
        pollVideoSkip();
    }
    // Asked again because the loop also ends on a refusal; a file that has turned up by then is
    // accepted.
    if (!dosExists(path))
        throw GameError(code, "%s", lookedAtPath(path).c_str());
    if (!readable(path))
        throw GameError(kInUse, "%s", lookedAtPath(path).c_str());
    return 1;
}

// A failure closes the files opened before it: the tower does not run the
// term of the step that failed.
int32_t openResourceFiles() {
    try {
        for (const ResourceFileSet& file : kFiles)
            openResourceFile(file.global, file.directory, file.prefix, file.name, file.label,
                             kCannotOpen);
    } catch (...) {
        // Globals not yet opened are null and are passed over, so a half-opened set can be closed
        // the usual way.
        try {
            closeResourceFiles();
        } catch (...) {
            // The first failure is the one reported.
        }
        throw;
    }
    return 1;
}

int32_t openResourceFile(ResourceFile** global, const char* directory, const char* prefix,
                         const char* name, const char* label, int8_t code) {
    const std::string path = dataFilePath(directory, name);
    // The global is null while the new file opens, so a failure below cannot leave it pointing at
    // the deleted one.
    delete *global;
    *global = nullptr;
    std::unique_ptr<ResourceFile> file;
    // Lack of memory leaves file null and ends in the same error as an invalid header. The
    // constructor's own GameErrors are not caught here and keep their numbers, such as 22 or 29.
    try {
        file.reset(new ResourceFile(path.c_str(), prefix, label));
    } catch (const std::bad_alloc&) {
    }
    if (!file || !file->valid())
        throw GameError(code, "%s", path.c_str());
    *global = file.release();
    return 1;
}

// Every file is closed even when one fails to close; the first failure is
// passed on afterwards.
void closeResourceFiles() {
    std::exception_ptr failure;
    for (auto file = std::rbegin(kFiles); file != std::rend(kFiles); ++file) {
        // The local pointer owns the file from here and deletes it even if close() throws; the
        // global is cleared first so that it does not point at a dead object.
        std::unique_ptr<ResourceFile> open(*file->global);
        *file->global = nullptr;
        if (!open)
            continue;
        try {
            // Closed explicitly because the destructor would drop a failed close without reporting
            // it.
            open->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void* readResourcePtr(ResourceContext* context, RES_ID id, const char* label) {
    const uint32_t size = seekWholeResource(context, id, 1);
    void* block = allocPtr(size, label);
    try {
        context->read(block, static_cast<int32_t>(size));
        context->finishRead();
    } catch (...) {
        RMemFreePtr(block);
        throw;
    }
    return block;
}

RMemHandle readResourceHandle(ResourceContext* context, RES_ID id, const char* label,
                              int32_t least) {
    const uint32_t size = seekWholeResource(context, id, least);
    RMemHandle handle = allocHandle(size, label);
    try {
        context->read(*handle, static_cast<int32_t>(size));
        context->finishRead();
    } catch (...) {
        RMemFreeHandle(handle);
        throw;
    }
    return handle;
}

void* loadWholeFile(const char* path, const char* label) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(dosOpen(path, "rb"), std::fclose);
    if (!file)
        throw FileSystemError("Error opening %s\n", path);
    struct stat status;
    if (::fstat(fileno(file.get()), &status) != 0)
        throw FileSystemError("Error accessing %s\n", path);
    const size_t size = static_cast<size_t>(status.st_size);
    void* block = allocPtr(size, label);
    // An empty file is not read: fread returns 0 for zero bytes, which would look like a failure.
    if (size > 0 && std::fread(block, size, 1, file.get()) != 1) {
        RMemFreePtr(block);
        throw FileSystemError("Error reading %s\n", path);
    }
    return block;
}

void* allocPtr(size_t size, const char* label) {
    void* block = RMemAllocPtr(size, nullptr, label);
    if (!block)
        throw EngineError("Local heap allocation size %d bytes failed.\n", static_cast<int>(size));
    return block;
}

RMemHandle allocHandle(size_t size, const char* label) {
    RMemHandle handle = RMemAllocHandle(size, nullptr, label);
    if (!handle)
        throw EngineError("Local handle allocation size %d bytes failed.\n",
                          static_cast<int>(size));
    return handle;
}

uint16_t importEntry(int k) {
    const size_t size = RMemPtrSize(resImports);
    // Word k takes bytes 2k and 2k + 1, so 10 bytes hold words 0 to 4, and k = 5 would need 12.
    // Negatives need their own test: for k = -1 the sum is 0, which no size is below.
    if (resImports == nullptr || k < 0 || size < size_t(2 * k + 2))
        throw EngineError("Error reading resource ID '%s'.\n",
                          resIdText(MAKE_ID('I', 'M', 'P', 'O')).data());
    return getLE16(static_cast<const uint8_t*>(resImports) + 2 * k);
}
