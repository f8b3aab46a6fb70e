// Encodes each sample with its writer, in a fixed order and under its fixed name.
#include "samplegen/SampleSet.h"

#include "samplegen/BonesWriter.h"
#include "samplegen/CrateSample.h"
#include "samplegen/FigureSample.h"
#include "samplegen/Md2Writer.h"
#include "samplegen/PcxWriter.h"

// Fills a local list whose slots tie each name to its bytes, and swaps it into out only after all
// five encoders have succeeded. The || chain stops at the first failure, which leaves out as it
// was.
std::int32_t BuildSampleSet(std::vector<SampleFile> &out) {
    std::vector<SampleFile> files(5);
    files[0].name = "figure.md2";
    files[1].name = "figure.bon";
    files[2].name = kFigureSkinName;
    files[3].name = "model.md2";
    files[4].name = kCrateSkinName;

    std::string bones;
    if (!SerializeMd2(BuildFigureModel(), Md2Limits::Enforce, files[0].bytes) ||
        !FormatBonesFile(BuildFigureBones(), bones) || !EncodePcx(BuildFigureSkin(), files[2].bytes) ||
        !SerializeMd2(BuildCrateModel(), Md2Limits::Enforce, files[3].bytes) ||
        !EncodePcx(BuildCrateSkin(), files[4].bytes))
        return 0;
    // The bones formatter delivers a string, so its characters are copied over as bytes, without a
    // terminator.
    files[1].bytes.assign(bones.begin(), bones.end());
    out.swap(files);
    return 1;
}
