/*
 * Each way of loading ends in loadFile, which opens SCRIPTS.HRS, points the engine's globals at
 * objects owned here and then starts the scripts.
 */
#include "tests/support/script/started_scripts.h"

#include <filesystem>

#include "core/resources/resources.h"
#include "core/time/gamerate.h"
#include "script/scriptstate.h"
#include "tests/support/demo/demo_world.h"
#include "tools/lib/scripts/scriptasm.h"

void StartedScripts::loadAsm(std::string_view text) {
    HresWriter writer;
    addScriptGroup(writer, assembleScript(text, "test"));
    loadGroup(writer);
}

void StartedScripts::loadGroup(const HresWriter& writer) {
    writer.write("SCRIPTS.HRS");
    loadFile();
}

void StartedScripts::loadDemo() {
    copyDemoFile("SCRIPTS.HRS", std::filesystem::current_path());
    loadFile();
}

void StartedScripts::loadFile() {
    file = std::make_unique<ResourceFile>("SCRIPTS.HRS", ".\\", "test tables");
    scriptResFile = file.get();
    status = std::make_unique<BufferMessager>(4000);
    statusLines[0] = status.get();
    initScripts();
}

void StartedScripts::unload() {
    // Lets the destructor follow an explicit unload.
    if (file == nullptr) {
        return;
    }
    // The scripts end while their file is still open, and the global lets go of the file before it
    // is deleted.
    termScripts();
    scriptResFile = nullptr;
    file.reset();
    // Only the engine's pointer goes; statusText still answers from the buffer.
    statusLines[0] = nullptr;
}
