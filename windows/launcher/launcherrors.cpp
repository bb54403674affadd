/*
 * Turns the number that ShellExecute gives back on failure into a fixed English sentence, by a
 * plain switch with a catch-all.
 */
#include "windows/launcher/launcherrors.h"

const char* launchErrorText(std::intptr_t result) {
    // The texts are string literals, so the pointer stays valid for the life of the program and
    // the caller must not free it.
    switch (result) {
        case 0:
            return "The operating system is out of memory or resources.";
        case 2:
            return "The specified file was not found.";
        case 3:
            return "The specified path was not found.";
        case 5:
            return "The operating system denied access to the specified file.";
        case 8:
            return "There was not enough memory to complete the operation.";
        case 11:
            return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
        case 26:
            return "A sharing violation occurred.";
        case 27:
            return "The filename association is incomplete or invalid.";
        case 28:
            return "The DDE transaction could not be completed because the request timed out.";
        case 29:
            return "The DDE transaction failed.";
        case 30:
            return "The DDE transaction could not be completed because other DDE transactions were "
                   "being processed.";
        case 31:
            return "There is no application associated with the given filename extension.";
        case 32:
            return "The specified dynamic-link library was not found.";
        // Takes the numbers in the gaps, such as 4 or 10, so the caller gets a text to show and
        // never null. A result above 32, which means success, would land here too.
        default:
            return "Completely unexpected error occurred.";
    }
}
