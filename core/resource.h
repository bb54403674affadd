// The resource files, their group contexts and the data-file check.
#pragma once

#include <cstdint>

using RES_ID = uint32_t;

// A four-character identifier, first letter in the lowest byte.
constexpr RES_ID MAKE_ID(char a, char b, char c, char d) {
    return static_cast<uint8_t>(a) | static_cast<uint8_t>(b) << 8 | static_cast<uint8_t>(c) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

class ResourceContext {
public:
    // A new context for a group of this context's directory; throws
    // EngineError when the group is absent.
    ResourceContext* openGroup(RES_ID id, const char* label);
    // Destroys a context made by openGroup; null is ignored.
    void closeGroup(ResourceContext* context);
    bool valid = true;
};

// The imagery and object resource files (open from tower step 15).
extern ResourceContext* resFile;
extern ResourceContext* objResFile;

int32_t checkDataFiles();
int32_t openResourceFiles();
void closeResourceFiles();
// The whole resource in a new fixed block of the main heap.
void* readResourcePtr(ResourceContext* context, RES_ID id, const char* label);

// One read step of a pending resource load, once a display frame.
int32_t RServerStartup();
void RServerShutdown();
void RServerPoll();

// The group contexts the start-up opens for everyone: 'TILE' of the imagery
// file and 'LIST' of the object file, and the import table 'IMPO' of LIST.
extern ResourceContext* tileRes;
extern ResourceContext* listRes;
extern void* resImports;
