// The engine's calls into scripts: each runs a new thread synchronously, for
// at most 4000 slices, and leaves it to the scheduler when it starts to wait.
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "script/builtins.h"
#include "script/interp/interp.h"
#include "script/interp/machine.h"
#include "script/neighbours/world.h"
#include "script/scriptres.h"
#include "script/threads.h"

namespace {

constexpr int kMostSlices = 4000;
// Where a method finds its receiver: the words above the outermost frame.
constexpr uint32_t kReceiverOffset = kThreadStackSize - 4;
// The class field of an active item's record.
constexpr uint32_t kItemClassOffset = 4;

// Keeps the interrupted thread current again however the run ends; a run
// that fails takes its thread with it.
class RunScope {
public:
    RunScope() : saved_(currentThread) {}
    ~RunScope() {
        if (thread_ != nullptr) {
            deleteThread(thread_);
        }
        currentThread = saved_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // A new thread at (seg, pc) with the block as its variables; it is the
    // current thread from here on.
    Thread& start(int16_t seg, uint16_t pc, const ScriptArgs& args) {
        Thread* thread = newThread();
        if (thread == nullptr) {
            throw EngineError("No script thread is free\n");
        }
        thread_ = thread;
        constructThread(*thread, seg, pc, args);
        currentThread = thread;
        return *thread;
    }
    // The thread goes on under the scheduler.
    void keep() { thread_ = nullptr; }

private:
    Thread* saved_;
    Thread* thread_ = nullptr;
};

uint8_t runToEnd(Thread& thread) {
    for (int slice = 0; slice < kMostSlices;) {
        if ((thread.flags & kThreadFinished) != 0) {
            return kScriptFinished;
        }
        if ((thread.flags & kThreadWaiting) != 0) {
            return kScriptWaiting;
        }
        if ((thread.flags & kThreadAborted) != 0) {
            return kScriptAborted;
        }
        slice += runSlices(thread, kMostSlices - slice, 0).slices;
    }
    throw EngineError("Thread timed out!\n");
}

// Runs the constructed thread and hands back its answer.
uint8_t runThread(RunScope& scope, Thread& thread, ScriptArgs& args) {
    uint8_t result = runToEnd(thread);
    args.word[14] = thread.returnValue;
    if (result == kScriptWaiting) {
        scope.keep();
    }
    return result;
}

}  // namespace

uint8_t runScript(uint16_t exportEntryNum, ScriptArgs& args) {
    VERIFY(exportEntryNum > 0);
    RunScope scope;
    ScriptRef entry = lookupExport(exportEntryNum);
    Thread& thread = scope.start(entry.seg, entry.off, args);
    return runThread(scope, thread, args);
}

bool isRunnableScriptClass(uint16_t classNum) {
    return classNum == 0 || exportSegment == nullptr || classNum <= exportTableEntries();
}

uint8_t runClassMethod(uint16_t classNum, int16_t type, int16_t index, int16_t method,
                       ScriptArgs& args) {
    RunScope scope;
    if (type == kExportSegment) {
        index = static_cast<int16_t>(classNum);
    }
    VERIFY_TEXT(classNum > 0, "entry > 0");
    ScriptSpan entry = methodTable(classNum).from(4u * static_cast<uint16_t>(method));
    auto seg = static_cast<int16_t>(spanWord(entry));
    uint16_t off = spanWord(entry.from(2));
    if (seg == -1 && off == kNoMethod) {
        return kScriptNoMethod;
    }
    if (seg != -1) {
        Thread& thread = scope.start(seg, off, args);
        putLE16(thread.stackBase + kReceiverOffset, static_cast<uint16_t>(type));
        putLE16(thread.stackBase + kReceiverOffset + 2, static_cast<uint16_t>(index));
        return runThread(scope, thread, args);
    }
    auto funcNum = static_cast<int16_t>(off);
    VERIFY(funcNum >= 0);
    VERIFY_TEXT(funcNum < globalCFuncs.numEntries, "funcNum < globalCFuncs.numEntries");
    // The built-in finds the block in the thread's variables; its argument
    // words are scratch.
    scope.start(0, 0, args);
    int16_t scratch[kThreadVarCount] = {};
    return static_cast<uint8_t>(globalCFuncs.entries[funcNum](scratch));
}

uint8_t runObjectMethod(uint16_t id, int16_t method, ScriptArgs& args) {
    GameObject* obj = GameObject::objectAddress(id);
    VERIFY_TEXT(obj != nullptr, "obj = GameObject::objectAddress( id )");
    uint16_t cls = obj->script;
    if (cls == 0 && obj->proto() != nullptr) {
        cls = obj->proto()->script;
    }
    return runClassMethod(cls, kObjectSegment, static_cast<int16_t>(id), method, args);
}

uint8_t runActiveItemMethod(uint16_t itemId, int16_t method, ScriptArgs& args) {
    ScriptSpan item = activeItemSpan(itemId);
    VERIFY_TEXT(item.data != nullptr, "aItem = ActiveItem::activeItemAddress( index )");
    uint16_t cls = spanWord(item.from(kItemClassOffset));
    if (cls == 0) {
        return kScriptNoMethod;
    }
    return runClassMethod(cls, kActiveItemSegment, static_cast<int16_t>(itemId), method, args);
}
