// Windows and panel lists of the interface toolkit.
#pragma once

class gWindow {
public:
    virtual ~gWindow() = default;
    virtual bool open();
};

class gPanelList {
public:
    explicit gPanelList(gWindow& window);
    virtual ~gPanelList() = default;
    void enable(bool on) { enabled = on; }
    gWindow& window;
    bool enabled = true;
};
