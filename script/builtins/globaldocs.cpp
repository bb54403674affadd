// The global built-ins that write the text of the document being opened.
#include "screens/documents/document.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/builtins/scripttext.h"

namespace {

constexpr size_t kLineSize = 256;

}  // namespace

// Each argument names a string.
int16_t scriptSetBookText(int16_t* args) {
    for (int i = 0; i < builtinArgCount(); ++i)
        appendDocumentText(builtinString(args[i]));
    return 0;
}

int16_t scriptSetBookTextFormatted(int16_t* args) {
    char text[kLineSize];
    formatBuiltinText(text, sizeof text, args, 0);
    appendDocumentText(text);
    return 0;
}
