// The input event queue: mouse events and the keys that skip a video.
#pragma once

#include <cstdint>

class gPanel;

void dispatchMouseEvents();
void pollVideoSkip();
void flushInput();
