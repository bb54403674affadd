#include "script/interp/calls.h"

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "script/builtins.h"
#include "script/interp/operands.h"
#include "script/scriptres.h"

namespace {

// Pushes what a call must find on return: argc, the return offset and the
// current code segment.
void pushReturn(Machine& machine, uint16_t argc) {
    machine.push(argc);
    machine.push(machine.pcOffset());
    machine.push(static_cast<uint16_t>(machine.thread.codeSeg));
}

// Runs built-in f of a table on the argc words at the top of the stack and
// takes them off. The thread holds the current stack pointer and program
// counter during the call, so that a result delivered meanwhile finds them.
Step runBuiltin(Machine& machine, ScriptBuiltin function, uint8_t argc, bool pushResult) {
    Thread& thread = machine.thread;
    if (machine.sp + 2u * argc > thread.stackSize) {
        throwScriptFault("Script stack underflow");
    }
    thread.argCount = argc;
    machine.store();
    int16_t result = function(reinterpret_cast<int16_t*>(thread.stackBase + machine.sp));
    thread.returnValue = result;
    machine.drop(argc);
    if (pushResult) {
        machine.push(static_cast<uint16_t>(result));
        thread.flags |= kThreadResultExpected;
    } else {
        thread.flags &= static_cast<uint16_t>(~kThreadResultExpected);
    }
    return (thread.flags & kThreadStopFlags) != 0 ? Step::EndSlice : Step::Next;
}

// The method table of a receiver and the member table of its kind (none
// for an export entry).
struct Receiver {
    ScriptSpan methods;
    const ScriptBuiltinTable* members;
};

// The receiver's kind follows from the segment of its reference; a built-in
// object's class lies in its record, wherever in it the operand pointed.
Receiver receiverOf(const ObjectOperand& object) {
    if (object.ref.seg >= 0) {
        // A script object starts with the reference of its class's method table.
        auto seg = static_cast<int16_t>(spanWord(object.at));
        return {resolveReference(seg, spanWord(object.at.from(2))), &globalCFuncs};
    }
    ScriptSpan record = resolveBuiltin(object.ref.seg, object.ref.off);
    switch (object.ref.seg) {
        case kObjectSegment: {
            const auto* gameObject = reinterpret_cast<const GameObject*>(record.data);
            uint16_t cls = gameObject->script;
            if (cls == 0 && gameObject->proto() != nullptr) {
                cls = gameObject->proto()->script;
            }
            return {methodTable(cls), &objectCFuncs};
        }
        case kActiveItemSegment:
            return {methodTable(spanWord(record.from(4))), &activeItemCFuncs};
        case kMissionSegment:
            return {methodTable(spanWord(record.from(4))), &missionCFuncs};
        default:
            return {record, nullptr};
    }
}

}  // namespace

Step callFunction(Machine& machine, bool far) {
    uint8_t argc = machine.fetchByte();
    auto seg = static_cast<int16_t>(far ? machine.fetchWord() : 0);
    uint16_t off = machine.fetchWord();
    pushReturn(machine, argc);
    if (far) {
        machine.enterSegment(seg);
    }
    machine.jump(off);
    return Step::Next;
}

Step callBuiltin(Machine& machine, bool pushResult) {
    uint8_t argc = machine.fetchByte();
    auto func = static_cast<int16_t>(machine.fetchWord());
    if (func < 0 || func >= globalCFuncs.numEntries) {
        throw EngineError("Invalid function number");
    }
    return runBuiltin(machine, globalCFuncs.entries[func], argc, pushResult);
}

Step callMethod(Machine& machine, bool pushResult) {
    uint8_t argc = machine.fetchByte();
    uint8_t method = machine.fetchByte();
    ObjectOperand object = objectOperand(machine);
    Receiver receiver = receiverOf(object);
    int16_t seg = -1;
    uint16_t off = kNoMethod;
    if (receiver.methods.data != nullptr) {
        ScriptSpan entry = receiver.methods.from(4u * method);
        seg = static_cast<int16_t>(spanWord(entry));
        off = spanWord(entry.from(2));
    }
    if (seg == -1 && off == kNoMethod) {
        machine.drop(argc);
        if (pushResult) {
            machine.push(0);
        }
        return Step::Next;
    }
    if (seg != -1) {
        machine.push(object.ref.off);
        machine.push(static_cast<uint16_t>(object.ref.seg));
        pushReturn(machine, static_cast<uint16_t>(argc + 2));
        machine.enterSegment(seg);
        machine.jump(off);
        return Step::Next;
    }
    if (receiver.members == nullptr || off >= receiver.members->numEntries) {
        throw EngineError("Invalid member function number");
    }
    Thread& thread = machine.thread;
    thread.receiver = object.at.data;
    int16_t saved = thread.threadVars[0];
    thread.threadVars[0] = static_cast<int16_t>(object.ref.off);
    Step step = runBuiltin(machine, receiver.members->entries[off], argc, pushResult);
    thread.threadVars[0] = saved;
    return step;
}

Step returnFromFunction(Machine& machine, bool withValue) {
    Thread& thread = machine.thread;
    uint16_t value = withValue ? machine.top() : 0;
    if (withValue) {
        thread.returnValue = static_cast<int16_t>(value);
    }
    machine.sp = thread.frame;
    thread.frame = machine.pop();
    if (machine.sp >= thread.stackSize - 10) {
        thread.flags |= kThreadFinished;
        return Step::Finished;
    }
    auto seg = static_cast<int16_t>(machine.pop());
    uint16_t off = machine.pop();
    uint16_t count = machine.pop();
    machine.drop(count);
    machine.enterSegment(seg);
    machine.jump(off);
    if (withValue) {
        machine.push(value);
    }
    return Step::Next;
}
