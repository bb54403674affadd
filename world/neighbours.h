// What the world map uses of the subsystems above it. Those subsystems
// provide these.
#pragma once

// Game screens: builds the auto map's place markers, once the maps are loaded.
void initMapMarkers();
