// The object display's part of the play screen: its preparation, and the
// container views of the control panel that show the player actors' ready
// objects.
#pragma once

// The play screen's set-up calls it; the object display needs nothing
// prepared.
void prepareObjectDisplay();
// Builds the control panel's container views: one ready view per player
// actor and the two views of the individual panel. Called when the player
// actors are set up or loaded.
void initObjectImages();
// Releases what `initObjectImages` built; called when the player actors are
// torn down.
void cleanupObjectImages();
