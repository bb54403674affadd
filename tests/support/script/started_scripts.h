// A script program for the tests: SCRIPTS.HRS in the current folder, written
// from assembly text or taken from the demo world, and started as the game
// starts its scripts. Status line 0 is kept in a buffer while it runs.
#pragma once

#include <memory>
#include <string_view>

#include "core/errors/messager.h"
#include "core/resources/resfile.h"
#include "tools/lib/resources/hreswriter.h"

class StartedScripts {
public:
    StartedScripts() = default;
    ~StartedScripts() { unload(); }
    StartedScripts(const StartedScripts&) = delete;
    StartedScripts& operator=(const StartedScripts&) = delete;

    // Assembles a program (docs/scripts.md), writes it and starts it.
    void loadAsm(std::string_view text);
    // Writes a file of the script group and starts it.
    void loadGroup(const HresWriter& writer);
    // Starts the demo world's program.
    void loadDemo();
    // Starts the program of SCRIPTS.HRS in the current folder.
    void loadFile();
    // Ends the program and its threads, so that another can be loaded.
    void unload();

    const char* statusText() const { return status ? status->text() : ""; }

    std::unique_ptr<ResourceFile> file;
    std::unique_ptr<BufferMessager> status;
};
