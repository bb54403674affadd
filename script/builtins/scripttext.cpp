/*
 * Builds the texts that built-ins show from a script string and the words of a call.
 * formatBuiltinText splits a call's arguments into the string number and its parameters, and
 * formatScriptString expands them into the caller's buffer. Names come from displayName, which
 * looks the object up. Nothing is allocated, and text that does not fit is cut.
 */
#include "script/builtins/scripttext.h"

#include <cstdio>

#include "objects/prototypes/protos.h"
#include "objects/store/names.h"
#include "script/builtinargs.h"

namespace {

// An object's name as shown: its own name index when it has one, else its
// prototype's.
const char* displayName(ObjectID id) {
    const GameObject* obj = builtinObject(id);
    if (obj->nameIndex > 0)
        return nameText(obj->nameIndex);
    // An object without a prototype gets name 0 rather than a null access.
    const ProtoObj* proto = obj->proto();
    return nameText(proto != nullptr ? proto->nameIndex : 0);
}

}  // namespace

int16_t formatScriptString(char* buffer, size_t size, int16_t strNum, const int16_t* params,
                           int paramCount) {
    // Without room for even the final zero nothing is written, and 0 tells this apart from an
    // empty text, which answers 1.
    if (size == 0)
        return 0;
    const char* in = builtinString(strNum);
    size_t out = 0;
    int next = 0;
    // A negative paramCount is allowed and makes each conversion take 0.
    auto param = [&] { return next < paramCount ? params[next++] : int16_t(0); };
    auto put = [&](const char* text) {
        while (*text != '\0' && out + 1 < size)
            buffer[out++] = *text++;
    };
    // The + 1 keeps the last byte free for the final zero.
    while (*in != '\0' && out + 1 < size) {
        const char c = *in++;
        if (c != '%') {
            buffer[out++] = c;
            continue;
        }
        // A lone % at the end of the string is dropped.
        if (*in == '\0')
            break;
        char number[16];
        switch (const char conv = *in++) {
            case 'd':
                std::snprintf(number, sizeof number, "%d", param());
                put(number);
                break;
            case 'x':
                // The sign is carried into the upper half: -1 prints as ffffffff and 255 as ff.
                std::snprintf(number, sizeof number, "%x",
                              static_cast<unsigned>(static_cast<int32_t>(param())));
                put(number);
                break;
            case 's':
                // The inserted string is copied as it is; a % inside it is not expanded.
                put(builtinString(param()));
                break;
            case 'n':
                put(displayName(static_cast<ObjectID>(param())));
                break;
            default:
                // Needs no room test: nothing was written since the loop's own test.
                buffer[out++] = conv;
                break;
        }
    }
    buffer[out] = '\0';
    return static_cast<int16_t>(out + 1);
}

int16_t formatBuiltinText(char* buffer, size_t size, int16_t* args, int first) {
    // With three arguments and first 0 this is 2. A call without arguments gives -1, and then
    // string 0 is used and args is not read.
    const int count = builtinArgCount() - first - 1;
    const int16_t strNum = count >= 0 ? args[first] : int16_t(0);
    return formatScriptString(buffer, size, strNum, args + first + 1, count);
}
