// The committed samples match the generator byte for byte, and whole-file writes report their failures.
#include "SampleBytes.h"

#include "samplegen/FileOutput.h"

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

namespace {

TEST(FileOutput, WritesEveryByteOrAnswersZero) {
    const std::string path = ::testing::TempDir() + "samplegen_output_test.bin";
    const std::vector<std::uint8_t> bytes = {0, 1, 0xFF, 10, 13, 0};
    ASSERT_EQ(WriteFileBytes(path, bytes), 1);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(WriteFileBytes(::testing::TempDir() + "no-such-folder/file.bin", bytes), 0);
    EXPECT_EQ(WriteFileText(::testing::TempDir(), "a folder is no file"), 0);
}

} // namespace
