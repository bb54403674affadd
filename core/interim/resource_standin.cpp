// Stand-in for the resource files and the resource server until they land:
// every file and group opens, and every resource is an empty block.
#include "core/resource.h"
#include "core/rmem.h"

ResourceContext* resFile = nullptr;
ResourceContext* objResFile = nullptr;

ResourceContext* ResourceContext::openGroup(RES_ID, const char*) {
    return new ResourceContext;
}
void ResourceContext::closeGroup(ResourceContext* context) {
    delete context;
}

int32_t checkDataFiles() {
    return 1;
}

int32_t openResourceFiles() {
    resFile = new ResourceContext;
    objResFile = new ResourceContext;
    return 1;
}

void closeResourceFiles() {
    delete objResFile;
    delete resFile;
    objResFile = resFile = nullptr;
}

void* readResourcePtr(ResourceContext*, RES_ID, const char* label) {
    return RMemAllocPtr(1, nullptr, label);
}

int32_t RServerStartup() {
    return 32;
}
void RServerShutdown() {}
void RServerPoll() {}
