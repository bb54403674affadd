// Stand-in for the document windows until the game screens land: noted, not
// shown.
#include "objects/neighbours/screens.h"
#include "objects/standincalls.h"

void openBook(int16_t text) {
    noteStandinCall("openBook", {text});
}
void openScroll(int16_t text) {
    noteStandinCall("openScroll", {text});
}
void openParchment(int16_t text) {
    noteStandinCall("openParchment", {text});
}
