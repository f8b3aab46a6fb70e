// marovex-samplegen OUTDIR: writes the sample figure (figure.md2, figure.bon, figure.pcx) and prop (model.md2,
// model.pcx).
#include "samplegen/FileOutput.h"
#include "samplegen/SampleSet.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Creates the output folder, builds all samples in memory and only then writes them one by one, so
// an encoding failure writes no sample. The exit status is 2 for a wrong argument count, 1 for a
// failed step and 0 once each file is written.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "marovex-samplegen");
        return 2;
    }
    const std::filesystem::path outDir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    std::vector<SampleFile> files;
    if (!BuildSampleSet(files)) {
        std::fprintf(stderr, "a sample could not be encoded\n");
        return 1;
    }
    for (const SampleFile &file : files) {
        const std::filesystem::path path = outDir / file.name;
        // The first failed write ends the program; samples written before it stay in the folder.
        if (!WriteFileBytes(path.string(), file.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), file.bytes.size());
    }
    return 0;
}
