// Drawing ports over pixel buffers and screen pages.
#pragma once

struct Font;

class gDrawPort {
public:
    void setFont(Font* newFont) { font = newFont; }
    Font* font = nullptr;
};

// The main screen's drawing port.
extern gDrawPort screenPort;
