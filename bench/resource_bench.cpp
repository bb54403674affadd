// Reading resources through group contexts against plain file reads of the
// same bytes: what the directory search, the handles and the load counts
// cost on top of the seek and the read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/resources/resfile.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr RES_ID kGroup = MAKE_ID('B', 'E', 'N', 'C');
constexpr int kResources = 256;

// Gives distinct ids for all kResources indices: 0 becomes R, A, A, 0 and 255 becomes R, J, V, 0,
// since 255 / 26 is 9 and 255 % 26 is 21. The last byte would change only from 676 on.
RES_ID idOf(int i) {
    return MAKE_ID('R', static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26),
                   static_cast<char>(i / 676));
}

// A file of kResources resources of `size` bytes each, in a folder of its own.
class BenchFile {
public:
    explicit BenchFile(int64_t size) {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qzv2-bench-XXXXXX";
        folder_ = mkdtemp(pattern);
        path_ = folder_ + "/BENCH.HRS";
        HresWriter writer;
        writer.addGroup(kGroup);
        for (int i = 0; i < kResources; ++i)
            writer.addResource(idOf(i), std::vector<uint8_t>(static_cast<size_t>(size), 'b'));
        writer.write(path_);
    }
    ~BenchFile() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

void BM_ContextLoad(benchmark::State& state) {
    // Declaration order matters: locals are destroyed in reverse, so the resource file goes first,
    // then the folder on disk, and the heap last.
    ToolHeap heap;
    BenchFile bench(state.range(0));
    ResourceFile file(bench.path().c_str(), nullptr, "bench");
    ResourceContext* group = file.openGroup(kGroup, "bench");
    for (auto _ : state) {
        for (int i = 0; i < kResources; ++i) {
            RMemHandle handle = group->load(idOf(i), "bench");
            benchmark::DoNotOptimize(*handle);
            // The handle comes from load already locked, so each pass pairs it with an unlock and
            // then a release, after the last use of the data.
            RMemUnlockHandle(handle);
            group->release(handle);
        }
    }
    file.closeGroup(group);
    // One iteration reads the whole set, so at 4096 bytes it counts 256 * 4096, or 1 MiB.
    state.SetBytesProcessed(state.iterations() * kResources * state.range(0));
}

void BM_ContextReadResource(benchmark::State& state) {
    ToolHeap heap;
    BenchFile bench(state.range(0));
    ResourceFile file(bench.path().c_str(), nullptr, "bench");
    ResourceContext* group = file.openGroup(kGroup, "bench");
    // Allocated once before the clock starts, so the loop times no allocation of its own.
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kResources; ++i)
            group->readResource(idOf(i), buffer.data(), -1);
        benchmark::DoNotOptimize(buffer.data());
    }
    file.closeGroup(group);
    state.SetBytesProcessed(state.iterations() * kResources * state.range(0));
}

void BM_PlainRead(benchmark::State& state) {
    BenchFile bench(state.range(0));
    std::FILE* file = std::fopen(bench.path().c_str(), "rb");
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // The writer puts the resources one after another from offset 12.
        for (int i = 0; i < kResources; ++i) {
            // For 256-byte resources, index 3 starts at 12 + 3 * 256 = 780. The reads already run
            // in order, but the explicit seek keeps its cost in the figure.
            std::fseek(file, 12 + static_cast<long>(i) * state.range(0), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buffer.data(), buffer.size(), 1, file));
        }
    }
    std::fclose(file);
    state.SetBytesProcessed(state.iterations() * kResources * state.range(0));
}

}  // namespace

// All three benchmarks take the same sizes, so their byte rates compare directly.
BENCHMARK(BM_ContextLoad)->Arg(256)->Arg(4096)->Arg(65536);
BENCHMARK(BM_ContextReadResource)->Arg(256)->Arg(4096)->Arg(65536);
BENCHMARK(BM_PlainRead)->Arg(256)->Arg(4096)->Arg(65536);
