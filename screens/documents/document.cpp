/*
 * Opens a document by turning a script into text and showing that text in a modal window. The
 * script's output collects in the shared documentText buffer, which prepareDocumentText empties
 * first and appendDocumentText fills. openDocument then builds the window over that text, runs it
 * and returns the dialog's result. The three public openers differ only in the layout they pass
 * and in whether the close button gets pictures.
 */
#include "screens/documents/document.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "core/errors/errors.h"
#include "core/panels/controls/compbutton.h"
#include "core/platform/keycodes.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "objects/neighbours/screens.h"
#include "objects/neighbours/script.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/documents/docwindow.h"

// Stays null-terminated at every step, since appendDocumentText finds its end with strlen.
char documentText[kDocumentTextSize];

namespace {

// The credits' text script: this entry of the import table.
constexpr int kCreditsImport = 1;
constexpr const char* kVersionLine = " rUVO 1.00.02.29";

// What one opening holds, let go in the reverse order of its making however
// the opening ends.
struct Opening {
    ResourceGroup group;
    std::optional<ButtonImages> closeImages;
    DocumentWindow* window = nullptr;

    // The body runs before the members are destroyed, so the window and its button go first, then
    // the button's images, then the group they were loaded from.
    ~Opening() { delete window; }
};

// Only the scroll's close button has pictures: the book's and the
// parchment's are marked on their backgrounds.
int16_t openDocument(DocumentLayout& layout, int16_t textScript, bool closePictures) {
    // Must come before the window is made, because its constructor copies the text.
    prepareDocumentText(textScript);
    DialogResult run;
    Opening opening;
    if (closePictures) {
        opening.group.open(*resFile, layout.group, "book resources");
        opening.closeImages.emplace(opening.group.get(), 0, 2);
    }
    opening.window =
        required(new (std::nothrow) DocumentWindow(layout, documentText, &bookFont, 0, nullptr));
    // Without pictures the button gets a null array and a count of 0.
    gImage* images = opening.closeImages ? opening.closeImages->get() : nullptr;
    auto* close = required(new (std::nothrow) gCompButton(*opening.window, layout.closeRect, images,
                                                          images ? 2 : 0, 0, closeDialogAction));
    close->accelerator = kEscape;
    const int16_t result = runDialog(*opening.window, run);
    finishDialog(layout.extent);
    return result;
}

}  // namespace

void appendDocumentText(const char* text) {
    if (!text)
        return;
    const size_t used = std::strlen(documentText);
    // One byte is held back for the terminator strncat adds: with 4090 characters used, 5 more fit
    // and the terminator lands in the last byte, 4095.
    const size_t room = kDocumentTextSize - 1 - used;
    std::strncat(documentText, text, room);
}

void prepareDocumentText(int16_t textScript) {
    if (textScript == 0) {
        std::snprintf(documentText, sizeof documentText, "Invalid textScript: %d", textScript);
        return;
    }
    // Empties the text of the previous document, which the appends would otherwise continue.
    documentText[0] = '\0';
    // Script numbers above 32767 arrive as negative values; the cast restores them, so -25536 is
    // script 40000.
    if (uint16_t(textScript) == importEntry(kCreditsImport))
        appendDocumentText(kVersionLine);
    ScriptArgs args;
    runScript(uint16_t(textScript), args);
}

int16_t openBook(int16_t textScript) {
    return openDocument(bookLayout, textScript, false);
}

int16_t openScroll(int16_t textScript) {
    return openDocument(scrollLayout, textScript, true);
}

int16_t openParchment(int16_t textScript) {
    return openDocument(parchmentLayout, textScript, false);
}
