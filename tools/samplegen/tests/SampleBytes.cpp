// Builds the sample set on first use; an unknown name gives an empty file, which every reader refuses.
#include "SampleBytes.h"

#include "samplegen/SampleSet.h"

const std::vector<std::uint8_t> &SampleBytes(const std::string &name) {
    static const std::vector<SampleFile> files = [] {
        std::vector<SampleFile> built;
        BuildSampleSet(built);
        return built;
    }();
    static const std::vector<std::uint8_t> none;
    for (const SampleFile &file : files)
        if (file.name == name)
            return file.bytes;
    return none;
}
