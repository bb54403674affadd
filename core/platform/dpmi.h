// The DPMI services of the DOS extender (interrupt 31h) that the game calls:
// conventional memory, real-mode interrupts, page locking and memory figures.
#pragma once

#include <cstdint>

// Conventional memory (functions 0100h to 0102h). A block is known by its
// linear address (segment times 16) and by its selector. Blocks lie in an
// emulated stretch of conventional memory; new memory reads as zeros.
// Returns the linear address, 0 on failure (also for a size of 0).
uint32_t DosAlloc(uint32_t size, uint16_t& selector);
void DosFree(uint16_t selector);
// Grows or shrinks a block where it lies; false when it cannot.
bool DosResize(uint32_t size, uint16_t selector);
// The host memory behind `size` bytes at a linear address, for the emulated
// real-mode handlers; null unless the stretch lies within one block.
uint8_t* ConventionalMemory(uint32_t linear, uint32_t size);
// Frees every block.
void ResetConventionalMemory();

// The caller's registers of a real-mode interrupt.
struct RealModeRegisters {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    bool carry;
};

struct SegmentRegisters {
    uint16_t es, cs, ss, ds, fs, gs;
};

// The real-mode call structure of function 0300h, as DPMI lays it out.
struct [[gnu::packed]] RealModeCall {
    uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
    uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
static_assert(sizeof(RealModeCall) == 50);

constexpr uint16_t kCarryFlag = 0x0001;

// An emulated real-mode interrupt handler: it reads and answers in `call`.
using RealModeHandler = void (*)(RealModeCall& call);
// Null removes the handler of that interrupt.
void registerRealModeInterrupt(int interrupt, RealModeHandler handler);

// Function 0300h: calls the interrupt with the low words of ebx, ecx, edx,
// esi and edi, the whole eax, es and ds; copies eax, ebx, ecx, edx, esi and edi
// and the carry flag back into `out` and returns eax. An interrupt without a
// handler returns with carry set and eax unchanged. `in` and `out` may be the
// same record.
uint32_t RealModeInterrupt(int interrupt, const RealModeRegisters& in, RealModeRegisters& out,
                           const SegmentRegisters& segments);

// Functions 0600h and 0601h. Nothing on the host pages memory out under the
// game, so both succeed without effect.
bool LockRegion(const void* address, uint32_t size);
bool UnlockRegion(const void* address, uint32_t size);

// The free-memory record of function 0500h, in 4096-byte pages; entries the
// host cannot tell are 0xFFFFFFFF.
struct FreeMemoryInfo {
    uint32_t largestFreeBlock;  // bytes
    uint32_t maxUnlockedPages;
    uint32_t maxLockedPages;
    uint32_t linearPages;
    uint32_t unlockedPages;
    uint32_t freePages;
    uint32_t physicalPages;
    uint32_t freeLinearPages;
    uint32_t pagingFilePages;
    uint32_t reserved[3];
};
static_assert(sizeof(FreeMemoryInfo) == 48);

void GetFreeMemoryInfo(FreeMemoryInfo& info);
// Entries 6, 5, 3 and 7 of the record in bytes.
uint64_t TotalPhysicalMemory();
uint64_t FreePhysicalMemory();
uint64_t LinearAddressSpace();
uint64_t FreeLinearSpace();
// Free linear pages per hundred linear pages, free pages per hundred physical
// pages; 0 when the total is 0.
uint32_t FreeLinearPercent();
uint32_t FreePhysicalPercent();
