// <target>_replay <folder>: a fuzz target built without the fuzzer and run
// by the suite on each of its seeds (the files of <folder>, as fuzzseeds
// writes them), to show that the seeds reach what the target is for:
// - every mark that the target promises (fuzzreach.h) is set by one seed at
//   least;
// - a target that reads saved-game chunks (loadFuzzSave) must have the load
//   of every seed run to its end, since every such seed is a good chunk: one
//   that does not shows a target that never reaches its reader (a store or
//   the heap that the reader needs is missing) and so fuzzes nothing, or a
//   seed that its reader no longer takes; and the load of one seed at least
//   must leave records in the target's stores, since a target whose reader
//   refuses every record (a sprite, prototype or object that the records
//   name is missing) passes its empty lists alone.
// - a target that tells what each input ended in (fuzzEndedIn) has every
//   seed end alike when the seeds run again in the reverse order, after
//   the others: one that does not shows an input that carries something
//   over from the inputs before it, so that a finding may not reproduce
//   alone.
// A folder without seeds fails, and so does a target that promises nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/fuzzsave.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Runs the target on a seed: what the input ended in, when it tells.
std::optional<std::string> run(const fs::path& seed) {
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    fuzzOutcome().reset();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return fuzzOutcome();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of seeds>\n", argv[0]);
        return 2;
    }
    // The target may work in a folder of its own: the seeds are found first.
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
    std::vector<std::optional<std::string>> outcomes;
    for (const fs::path& seed : seeds) {
        const FuzzLoads before = fuzzLoads();
        outcomes.push_back(run(seed));
        if (fuzzLoads().begun == before.begun)
            continue;
        if (fuzzLoads().ended == before.ended) {
            std::fprintf(stderr, "%s: its load did not run to its end\n", seed.c_str());
            failed = 1;
        } else if (fuzzLoads().records > before.records) {
            holding++;
        }
    }
    const bool loads = fuzzLoads().begun > 0;
    if (loads && holding == 0) {
        std::fprintf(stderr, "no seed in %s loads a record\n", argv[1]);
        failed = 1;
    }
    if (!loads && fuzzMarks().empty()) {
        std::fprintf(stderr, "the target promises nothing that its seeds could reach\n");
        failed = 1;
    }
    for (const auto& [mark, count] : fuzzMarks()) {
        std::printf("%s: reached %d times over %zu seeds\n", mark.c_str(), count, seeds.size());
        if (count == 0) {
            std::fprintf(stderr, "no seed in %s reaches %s\n", argv[1], mark.c_str());
            failed = 1;
        }
    }
    if (loads)
        std::printf("%zu seeds, %d loading records\n", seeds.size(), holding);
    if (std::any_of(
            outcomes.begin(), outcomes.end(),
            [](const std::optional<std::string>& outcome) { return outcome.has_value(); })) {
        for (size_t i = seeds.size(); i-- > 0;)
            if (run(seeds[i]) != outcomes[i]) {
                std::fprintf(stderr, "%s ends otherwise after the seeds behind it\n",
                             seeds[i].c_str());
                failed = 1;
            }
    }
    return failed;
}
