// The play screen's parts that others reach.
#pragma once

class gPanelList;

// The play screen's panel list of the speech response area, which covers the
// screen and is enabled only while a spoken line offers choices; null while
// there is no play screen.
extern gPanelList* speakButtonControls;
