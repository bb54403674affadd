// <target>_replay <folder>: a chunk fuzz target built without the fuzzer
// and run by the suite on each of its seeds (the files of <folder>, as
// fuzzseeds writes them). Every seed is a good chunk, so the load of every
// seed must run to its end: one that does not shows a target that never
// reaches its reader (a store or the heap that the reader needs is missing)
// and so fuzzes nothing, or a seed that its reader no longer takes. The load
// of at least one seed must also leave records in the target's stores: a
// target whose reader refuses every record (a sprite, prototype or object
// that the records name is missing) passes its empty lists alone. A folder
// without seeds fails too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzzsave.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of seeds>\n", argv[0]);
        return 2;
    }
    // The target works in a folder of its own: the seeds are found first.
    std::vector<fs::path> seeds;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(argv[1]), error))
        seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    int holding = 0;
    for (const fs::path& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        const FuzzLoads before = fuzzLoads();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (fuzzLoads().ended == before.ended) {
            std::fprintf(stderr, "%s: its load did not run to its end\n", seed.c_str());
            failed = 1;
        } else if (fuzzLoads().records > before.records) {
            holding++;
        }
    }
    if (holding == 0) {
        std::fprintf(stderr, "no seed in %s loads a record\n", argv[1]);
        failed = 1;
    }
    std::printf("%zu seeds, %d loading records\n", seeds.size(), holding);
    return failed;
}
