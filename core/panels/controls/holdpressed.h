// The moment a button shows itself pressed when its accelerator key chose
// it: 200 milliseconds in which nothing else of the game runs.
#pragma once

void holdPressed();
