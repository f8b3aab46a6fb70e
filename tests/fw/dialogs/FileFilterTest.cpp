// Filter strings of the file dialogs: parsing into pairs and the dialog's name filters.
#include "fw/dialogs/FileFilter.h"

#include <gtest/gtest.h>

namespace {

// Runs bar-separated filter strings through fw::ParseFileFilter and hands the resulting pairs to
// fw::NameFiltersFor, comparing the final list with the one in each row. The table therefore
// checks both functions together, while the last test looks at the parsed pairs alone. Each row
// becomes its own test, named after the row's first field, so those names have to stay unique and
// usable in a test name.
struct FilterCase {
    const char *name;
    const char *filter;
    std::vector<std::string> nameFilters;
};

class FileFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, GivesTheNameFilters) {
    EXPECT_EQ(fw::NameFiltersFor(fw::ParseFileFilter(GetParam().filter)), GetParam().nameFilters);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    testing::Values(
        FilterCase{
            "Model", "Quake2 models (*.md2)|*.md2|All Files (*.*)|*.*||", {"Quake2 models (*.md2)", "All Files (*)"}},
        FilterCase{"Skin", "PCX Image (*.pcx)|*.pcx|All Files (*.*)|*.*||", {"PCX Image (*.pcx)", "All Files (*)"}},
        FilterCase{"Bones", "Bones (*.bon)|*.bon|All Files (*.*)|*.*||", {"Bones (*.bon)", "All Files (*)"}},
        // The patterns that match are shown, whatever the description claims.
        FilterCase{"DescriptionWithoutPatterns", "Models|*.md2||", {"Models (*.md2)"}},
        FilterCase{"DescriptionWithOtherPatterns", "Images (*.bmp)|*.pcx||", {"Images (*.pcx)"}},
        FilterCase{"SeveralPatterns", "Images|*.pcx; *.bmp;;||", {"Images (*.pcx *.bmp)"}},
        FilterCase{"NoClosingBars", "Models (*.md2)|*.md2", {"Models (*.md2)"}},
        FilterCase{"DescriptionWithoutPattern", "Models (*.md2)|*.md2|Skins||", {"Models (*.md2)"}},
        FilterCase{"EmptyPatternEndsTheList", "Models|*.md2|Skins| |All|*||", {"Models (*.md2)"}},
        FilterCase{"EverythingAfterTheEndIgnored", "Models|*.md2||Skins|*.pcx||", {"Models (*.md2)"}},
        FilterCase{"PatternsOnlyDescription", "(*.md2)|*.md2||", {"(*.md2)"}}, FilterCase{"Empty", "", {}},
        FilterCase{"OnlyBars", "||", {}}, FilterCase{"EmptyDescription", "|*.md2||", {}}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(FileFilterParse, KeepsDescriptionsAndPatternsInOrder) {
    const std::vector<fw::FileFilter> filters =
        fw::ParseFileFilter("Quake2 models (*.md2)|*.md2|All Files (*.*)|*.*||");
    // A fatal check, because the lines after it index two entries.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Quake2 models (*.md2)");
    EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.md2"});
    EXPECT_EQ(filters[1].description, "All Files (*.*)");
    // Parsing keeps *.* as written; the table expects "(*)" for the same input, so the change
    // belongs to NameFiltersFor.
    EXPECT_EQ(filters[1].patterns, std::vector<std::string>{"*.*"});
}

} // namespace
