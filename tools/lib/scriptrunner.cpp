/*
 * Opens a compiled program, runs one entry or class method of it, and writes the answer and the
 * recorded built-in calls as text. The program is handed over through the global scriptResFile and
 * the calls come from a shared log, so a run clears the log first and resets the pointer at the
 * end, also after a caught error.
 */
#include "tools/lib/scriptrunner.h"

#include <cstdio>
#include <memory>

#include "core/errors.h"
#include "core/resfile.h"
#include "core/resources.h"
#include "core/services/script.h"
#include "script/builtinlog.h"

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

void appendCall(const BuiltinCall& call, std::string& report) {
    char line[160];
    int n = std::snprintf(line, sizeof line, "%s #%u", call.table, call.number);
    // The receiver is left out for a table whose name begins with g. For others, number 5 on 7
    // with arguments 1 and 2 reads "#5 on 7 (1, 2)" after the name.
    if (call.table[0] != 'g') {
        n += std::snprintf(line + n, sizeof line - n, " on %d", call.receiver);
    }
    report += line;
    report += " (";
    for (int i = 0; i < call.argCount && i < BuiltinCall::kMostArgs; ++i) {
        std::snprintf(line, sizeof line, i == 0 ? "%d" : ", %d", call.args[i]);
        report += line;
    }
    report += call.argCount > BuiltinCall::kMostArgs ? ", ...)\n" : ")\n";
}

uint8_t run(const ScriptRunRequest& request, ScriptArgs& args) {
    if (request.method < 0) {
        return runScript(request.entry, args);
    }
    return runClassMethod(request.entry, -3, 0, request.method, args);
}

}  // namespace

bool runScriptHeadless(const ScriptRunRequest& request, std::string& report, std::string& errors) {
    clearBuiltinCalls();
    bool ran = false;
    // Declared outside the try block so that the file still exists while termScripts() runs.
    std::unique_ptr<ResourceFile> file;
    try {
        file = std::make_unique<ResourceFile>(request.path.c_str(), nullptr, "scriptrun");
        scriptResFile = file.get();
        initScripts();
        ScriptArgs args;
        uint8_t result = run(request, args);
        char line[80];
        std::snprintf(line, sizeof line, "result %u (%s), value %d\n", result, resultName(result),
                      args.word[14]);
        report += line;
        for (const BuiltinCall& call : builtinCalls()) {
            appendCall(call, report);
        }
        ran = true;
    } catch (const GameError& error) {
        errors += request.path + ": " + error.detail + ": " + error.text + "\n";
    } catch (const EngineError&) {
        // The engine has written its own message.
    }
    termScripts();
    // Cleared before the return destroys the file, so the global never points to a dead object.
    scriptResFile = nullptr;
    return ran;
}
