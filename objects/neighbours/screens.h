// What the game objects use of the game screens, which provide it: the
// container windows and views, the mental containers, the documents, and the
// control panel.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// Refreshes the container views and ready panels showing `holder`.
void updateContainerViews(ObjectID holder);
// Closes every container window that shows the object; the control panel's
// ready nodes stay with the panel.
void closeContainerWindows(ObjectID obj);
// Ends the count selection of an object that is being deleted: the
// selection's release must not take its freed record.
void endCountSelection(ObjectID obj);

// Asks the container window of an object to open (making its node when there
// is none) or to close (false when it has no node); reads a document
// modally, answering 0 when it was closed.
void requestContainerOpen(ObjectID obj);
bool requestContainerClose(ObjectID obj);
int16_t openBook(int16_t textScript);
int16_t openScroll(int16_t textScript);
int16_t openParchment(int16_t textScript);

// Asks the actor's mental container window to open; asks the mental
// container window showing `container` to close, false when there is none.
void requestMentalContainerOpen(ObjectID actor);
bool requestMentalContainerClose(ObjectID container);
// Whether the control panel's individual view takes input, and the
// container its ready-item views show (nothing without them).
bool controlPanelEnabled();
ObjectID individualViewContainer();
