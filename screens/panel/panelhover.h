// The opening that the panel's hover callbacks share.
#pragma once

struct gEvent;

// False for an event other than a pointer move, and for the pointer leaving,
// whose hover text it clears; true for a move the callback goes on to describe.
bool hoverShows(const gEvent& event);
