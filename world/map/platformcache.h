// The platform cache: platforms are read from their map's PLT resource one
// record at a time into 256 entries, the least recently used one giving way.
// A metatile's stack entry of a cached layer names the entry that holds it.
#pragma once

#include <cstdint>

struct Platform;

// Puts every entry on the cache list, holding nothing (part of initMaps).
void initPlatformCache();
// The entry that holds a platform handed out by the cache, for the tests of
// its order: 0 to 255, -1 for a platform that is not the cache's.
int16_t platformCacheIndex(const Platform* platform);
