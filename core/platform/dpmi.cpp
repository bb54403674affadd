/*
 * Answers the DOS extender's services from the host. A real-mode interrupt packs the caller's
 * registers into a call record, lets the handler registered for that number change it in place,
 * and unpacks the result, so a handler has to be registered before its interrupt is issued. The
 * memory queries read the system anew on each call and go through GetFreeMemoryInfo, so they share
 * its rounding to whole 4096-byte pages and its caps.
 */
#include "core/platform/dpmi.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

RealModeHandler realModeHandlers[256];

constexpr uint64_t kPageSize = 4096;
// Marks an entry the host cannot tell, so real figures are capped one below it.
constexpr uint32_t kUnknown = 0xFFFFFFFF;

// What the host tells of its memory, in bytes.
struct HostMemory {
    uint64_t physical = 0, available = 0, swap = 0, swapFree = 0;
};

// /proc/meminfo when it can be read, else the page counts of sysconf.
HostMemory readHostMemory() {
    HostMemory host;
    long pageSize = sysconf(_SC_PAGESIZE);
    long pages = sysconf(_SC_PHYS_PAGES);
    long freePages = sysconf(_SC_AVPHYS_PAGES);
    // sysconf gives -1 for what it cannot tell; the figures then stay 0 unless /proc/meminfo
    // supplies them. No free pages is a valid answer, no pages at all is not.
    if (pageSize > 0 && pages > 0 && freePages >= 0) {
        host.physical = uint64_t(pages) * uint64_t(pageSize);
        host.available = uint64_t(freePages) * uint64_t(pageSize);
    }
    if (std::FILE* file = std::fopen("/proc/meminfo", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, file)) {
            char key[64];
            unsigned long long kilobytes;
            // The width 63 leaves room for the closing zero in `key`. Lines without a name, a
            // colon and a number are passed over.
            if (std::sscanf(line, "%63[^:]: %llu", key, &kilobytes) != 2) {
                continue;
            }
            uint64_t bytes = uint64_t(kilobytes) * 1024;
            if (std::strcmp(key, "MemTotal") == 0) {
                host.physical = bytes;
            } else if (std::strcmp(key, "MemAvailable") == 0) {
                host.available = bytes;
            } else if (std::strcmp(key, "SwapTotal") == 0) {
                host.swap = bytes;
            } else if (std::strcmp(key, "SwapFree") == 0) {
                host.swapFree = bytes;
            }
        }
        std::fclose(file);
    }
    return host;
}

uint32_t pagesOf(uint64_t bytes) {
    // A part page is dropped, so 10000 bytes give 2 pages. The cap keeps a huge size from wrapping
    // in 32 bits or reading as kUnknown.
    return uint32_t(std::min<uint64_t>(bytes / kPageSize, kUnknown - 1));
}

FreeMemoryInfo freeMemory() {
    FreeMemoryInfo info;
    GetFreeMemoryInfo(info);
    return info;
}

uint32_t percent(uint32_t part, uint32_t whole) {
    // Multiplied in 64 bits because `part` times 100 passes 32 bits from 42,949,673 pages on. The
    // result is rounded down: 2 of 3 gives 66.
    return whole == 0 ? 0 : uint32_t(uint64_t(part) * 100 / whole);
}

}  // namespace

void registerRealModeInterrupt(int interrupt, RealModeHandler handler) {
    if (interrupt >= 0 && interrupt <= 255) {
        realModeHandlers[interrupt] = handler;
    }
}

uint32_t RealModeInterrupt(int interrupt, const RealModeRegisters& in, RealModeRegisters& out,
                           const SegmentRegisters& segments) {
    RealModeCall call = {};
    call.eax = in.eax;
    // The high halves are lost to the caller too: with 0x12345678 in ebx, `out.ebx` comes back as
    // 0x5678 even when no handler ran.
    call.ebx = in.ebx & 0xFFFF;
    call.ecx = in.ecx & 0xFFFF;
    call.edx = in.edx & 0xFFFF;
    call.esi = in.esi & 0xFFFF;
    call.edi = in.edi & 0xFFFF;
    call.es = segments.es;
    call.ds = segments.ds;
    RealModeHandler handler =
        interrupt >= 0 && interrupt <= 255 ? realModeHandlers[interrupt] : nullptr;
    if (handler != nullptr) {
        handler(call);
    } else {
        call.flags |= kCarryFlag;
    }
    out.eax = call.eax;
    out.ebx = call.ebx;
    out.ecx = call.ecx;
    out.edx = call.edx;
    out.esi = call.esi;
    out.edi = call.edi;
    out.carry = (call.flags & kCarryFlag) != 0;
    return call.eax;
}

bool LockRegion(const void*, uint32_t) {
    return true;
}
bool UnlockRegion(const void*, uint32_t) {
    return true;
}

// The extender's linear address space is taken as all the memory the host can
// give, swap included; its physical pages as the host's.
void GetFreeMemoryInfo(FreeMemoryInfo& info) {
    HostMemory host = readHostMemory();
    info.maxUnlockedPages = info.maxLockedPages = info.unlockedPages = kUnknown;
    info.pagingFilePages = info.reserved[0] = info.reserved[1] = info.reserved[2] = kUnknown;
    // This entry is in bytes, so a host with 4 GB or more available reads as 0xFFFFFFFE.
    info.largestFreeBlock = uint32_t(std::min<uint64_t>(host.available, kUnknown - 1));
    info.physicalPages = pagesOf(host.physical);
    info.freePages = pagesOf(host.available);
    info.linearPages = pagesOf(host.physical + host.swap);
    info.freeLinearPages = pagesOf(host.available + host.swapFree);
}

uint64_t TotalPhysicalMemory() {
    // kPageSize is 64-bit, which keeps this product from wrapping at 4 GB.
    return freeMemory().physicalPages * kPageSize;
}
uint64_t FreePhysicalMemory() {
    return freeMemory().freePages * kPageSize;
}
uint64_t LinearAddressSpace() {
    return freeMemory().linearPages * kPageSize;
}
uint64_t FreeLinearSpace() {
    return freeMemory().freeLinearPages * kPageSize;
}

uint32_t FreeLinearPercent() {
    // Both counts come from one reading; separate queries could see the host's memory change in
    // between.
    FreeMemoryInfo info = freeMemory();
    return percent(info.freeLinearPages, info.linearPages);
}

uint32_t FreePhysicalPercent() {
    FreeMemoryInfo info = freeMemory();
    return percent(info.freePages, info.physicalPages);
}
