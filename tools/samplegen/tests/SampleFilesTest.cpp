// The files committed under samples/ are exactly what the generator writes now.
#include "SampleBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class CommittedSample : public ::testing::TestWithParam<const char *> {};

TEST_P(CommittedSample, MatchesTheGeneratorByteForByte) {
    const std::string path = std::string(SAMPLEGEN_SAMPLES_DIR) + "/" + GetParam();
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing; run marovex-samplegen samples";
    const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> &generated = SampleBytes(GetParam());
    ASSERT_FALSE(generated.empty());
    EXPECT_TRUE(committed == generated) << path << " is stale; run marovex-samplegen samples";
}

INSTANTIATE_TEST_SUITE_P(Files, CommittedSample,
                         ::testing::Values("figure.md2", "figure.bon", "figure.pcx", "model.md2", "model.pcx"),
                         [](const auto &info) {
                             std::string name = info.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

} // namespace
