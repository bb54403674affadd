// What the core uses of the game objects. Provided by objects/.
#pragma once

// As a dialog or movable window opens: the object held on the pointer is
// put back and the pointer becomes the plain arrow, with no text and no
// gauge.
void resetMouseInfo();
