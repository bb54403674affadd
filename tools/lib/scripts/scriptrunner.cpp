/*
 * Runs one function or class method of a script program and turns the outcome into text. Both
 * entry points go through runOnProgram, which checks the request, runs it on a copy of the
 * arguments and reports the result code and value. The headless one first opens the program and
 * sets up the script engine, and takes both down afterwards; the in-game one uses what is already
 * loaded. Engine errors travel up as exceptions to the entry points, which hand them to
 * noteFailure.
 */
#include "tools/lib/scripts/scriptrunner.h"

#include <cstdio>
#include <memory>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "objects/neighbours/script.h"
#include "script/interp/interp.h"
#include "script/interp/opcodes.h"
#include "script/scriptres.h"
#include "script/scriptstate.h"

namespace {

const char* resultName(uint8_t result) {
    switch (result) {
        case kScriptNoMethod:
            return "no method";
        case kScriptAborted:
            return "aborted";
        case kScriptFinished:
            return "finished";
        case kScriptWaiting:
            return "waiting";
        default:
            return "built-in";
    }
}

// Where the interpreter stopped: "segment 2, offset 14, opcode 56 (div)".
std::string stopPlace(const ScriptStop& stop) {
    // `n` is the length of the first part, so each branch below writes its ending right after it.
    // A negative opcode has to be sorted out first because the opcode indexes kOpcodes.
    char text[96];
    int n = std::snprintf(text, sizeof text, "segment %d, offset %u, ", stop.seg, stop.offset);
    if (stop.opcode < 0) {
        std::snprintf(text + n, sizeof text - n, "past the end of its code");
    } else if (const char* name = op::kOpcodes[stop.opcode].name) {
        std::snprintf(text + n, sizeof text - n, "opcode %d (%s)", stop.opcode, name);
    } else {
        std::snprintf(text + n, sizeof text - n, "opcode %d", stop.opcode);
    }
    return text;
}

// What the program lacks of the request, or empty.
std::string missing(const ScriptRunRequest& request) {
    // The entry is checked before the method, so methodTable is not asked about an entry beyond
    // the export table. An entry equal to the count still passes.
    const uint32_t entries = exportTableEntries();
    char text[128];
    if (request.entry > entries) {
        std::snprintf(text, sizeof text, "no export entry %u: the program has %u", request.entry,
                      entries);
        return text;
    }
    // A table must reach through the method's own 4 bytes: method 3 needs 4 * 3 + 4 = 16. Testing
    // for a negative method first matters, as the product is unsigned.
    if (request.method >= 0 && methodTable(request.entry).size < 4u * request.method + 4) {
        std::snprintf(text, sizeof text, "the method table of class %u ends before method %d",
                      request.entry, request.method);
        return text;
    }
    return "";
}

// `args` is passed by reference because the caller reads the return value from word 14 after the
// run. `onObject` has no effect when no method is given.
uint8_t run(const ScriptRunRequest& request, ScriptArgs& args) {
    if (request.method < 0) {
        return runScript(request.entry, args);
    }
    if (request.onObject) {
        return runClassMethod(request.entry, kObjectSegment, args.word[0], request.method, args);
    }
    return runClassMethod(request.entry, kExportSegment, 0, request.method, args);
}

// Fatal stops are left to noteFailure, which writes them to the errors instead of the report.
void appendAbort(std::string& report) {
    const ScriptStop& stop = lastScriptStop;
    if (!stop.stopped || stop.fatal) {
        return;
    }
    std::string why = stop.text;
    // The report line adds its own newline, so one at the end of the engine's text is dropped.
    if (!why.empty() && why.back() == '\n') {
        why.pop_back();
    }
    report += "aborted at " + stopPlace(stop) + ": " + why + "\n";
}

}  // namespace

namespace {

// Runs the request on the program that is loaded; false when the program
// lacks what was asked for. An engine error goes on to the caller.
bool runOnProgram(const ScriptRunRequest& request, std::string& report, std::string& errors) {
    const std::string lack = missing(request);
    if (!lack.empty()) {
        errors += request.path + ": " + lack + "\n";
        return false;
    }
    // The run gets a copy, so the request keeps its words and can be used again.
    ScriptArgs args = request.args;
    uint8_t result = run(request, args);
    char line[80];
    std::snprintf(line, sizeof line, "result %u (%s), value %d\n", result, resultName(result),
                  args.word[14]);
    report += line;
    // An aborted run still counts as run: the report says where it stopped and the function
    // returns true.
    if (result == kScriptAborted) {
        appendAbort(report);
    }
    return true;
}

// What the run failed with, appended to `errors`.
void noteFailure(const ScriptRunRequest& request, std::string& errors) {
    try {
        // Rethrows the exception being handled to sort it by type, so this may be called only from
        // inside a catch block; elsewhere `throw;` ends the process. GameError is tried first, so
        // that its detail and text are not lost to the broader handler.
        throw;
    } catch (const GameError& error) {
        errors += request.path + ": " + error.detail + ": " + error.text + "\n";
    } catch (const EngineError&) {
        // The engine has written its own message; the place is the tool's.
        if (lastScriptStop.fatal) {
            errors += request.path + ": stopped at " + stopPlace(lastScriptStop) + "\n";
        }
    }
}

}  // namespace

bool runScriptHeadless(const ScriptRunRequest& request, std::string& report, std::string& errors) {
    bool ran = false;
    // Declared outside the try so that the file outlives termScripts and the reset of
    // scriptResFile, which only borrows the pointer.
    std::unique_ptr<ResourceFile> file;
    try {
        file = std::make_unique<ResourceFile>(request.path.c_str(), nullptr, "scriptrun");
        scriptResFile = file.get();
        initScripts();
        ran = runOnProgram(request, report, errors);
    } catch (const EngineError&) {
        noteFailure(request, errors);
    }
    // Reached after success and after an EngineError alike, even when opening the file failed and
    // initScripts did not run.
    termScripts();
    scriptResFile = nullptr;
    return ran;
}

// Leaves scriptResFile and the engine's setup and shutdown alone, since they belong to the running
// game.
bool runScriptInGame(const ScriptRunRequest& request, std::string& report, std::string& errors) {
    try {
        return runOnProgram(request, report, errors);
    } catch (const EngineError&) {
        noteFailure(request, errors);
        return false;
    }
}
