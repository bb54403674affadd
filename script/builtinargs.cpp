/*
 * Turns the raw words of a script call into checked values: a word becomes an object record, a
 * string of the calling thread's code segment or a script class entry. The receiver and the
 * strings come from currentThread, so those lookups work only while a script thread is making a
 * call.
 */
#include "script/builtinargs.h"

#include "core/errors/errors.h"
#include "objects/neighbours/script.h"
#include "script/scriptres.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

GameObject* builtinSelf() {
    VERIFY(currentThread != nullptr);
    return builtinObject(static_cast<ObjectID>(currentThread->threadVars[0]));
}

GameObject* builtinObject(ObjectID id) {
    GameObject* obj = GameObject::objectAddress(id);
    VERIFY_TEXT(obj != nullptr, "obj");
    return obj;
}

const char* builtinString(int16_t n) {
    VERIFY(currentThread != nullptr);
    return getScriptString(*currentThread, n);
}

uint16_t builtinScriptClass(int16_t word) {
    const auto entry = static_cast<uint16_t>(word);
    VERIFY(isRunnableScriptClass(entry));
    return entry;
}
