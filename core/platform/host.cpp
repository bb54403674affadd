/*
 * Keeps the one host pointer all callers share, without owning it.
 */
#include "core/platform/host.h"

namespace host {

namespace {
Host* currentHost = nullptr;
}

Host* current() {
    return currentHost;
}
void setCurrent(Host* host) {
    currentHost = host;
}

}  // namespace host
