// marovex-fuzzseeds OUTDIR: writes the generated seed corpora into OUTDIR/md2, OUTDIR/pcx and OUTDIR/bones.
#include "FuzzSeedSet.h"

#include "samplegen/FileOutput.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Builds every seed in memory before touching the disk, so a refused model writes nothing, then
// saves them one by one; exits with 2 for wrong usage, 1 for a failed build or write.
int main(int argc, char **argv) {
    if (argc != 2) {
        // argc may be 0, and argv[0] is then null.
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "marovex-fuzzseeds");
        return 2;
    }
    std::vector<FuzzSeed> seeds;
    if (!BuildFuzzSeeds(seeds)) {
        std::fprintf(stderr, "a seed could not be encoded\n");
        return 1;
    }
    for (const FuzzSeed &seed : seeds) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / seed.folder;
        std::error_code error;
        // An existing folder sets no error, so seeds sharing a folder and repeated runs pass.
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path path = folder / seed.name;
        // A folder error skips the write; files saved by earlier passes stay on disk.
        if (error || !WriteFileBytes(path.string(), seed.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), seed.bytes.size());
    }
    return 0;
}
