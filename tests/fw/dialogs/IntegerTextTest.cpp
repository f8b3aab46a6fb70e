// What counts as an integer typed into a dialog field.
#include "fw/dialogs/IntegerText.h"

#include <gtest/gtest.h>

namespace {

// Passes each text to fw::ParseInteger and checks the returned flag together with the output
// variable. The rows accept an optional sign, blanks around the number and the whole int range,
// and refuse whatever else stands before, inside or after the digits.
struct IntegerCase {
    const char *name;
    const char *text;
    int result;
    int value;
};

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, Parses) {
    // No row expects this number, so it can only remain if the parser left the variable alone.
    constexpr int kUntouched = 4711;
    int value = kUntouched;
    EXPECT_EQ(fw::ParseInteger(GetParam().text, value), GetParam().result);
    // A refused text must not touch the caller's variable; the value column is ignored in rows
    // whose result is 0.
    EXPECT_EQ(value, GetParam().result ? GetParam().value : kUntouched);
}

// The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerTextTest,
    testing::Values(IntegerCase{"Zero", "0", 1, 0}, IntegerCase{"Plain", "359", 1, 359},
                    IntegerCase{"Negative", "-30", 1, -30}, IntegerCase{"Plus", "+45", 1, 45},
                    IntegerCase{"Blanks", "  12\t", 1, 12}, IntegerCase{"LeadingZeros", "007", 1, 7},
                    IntegerCase{"Largest", "2147483647", 1, 2147483647},
                    IntegerCase{"Smallest", "-2147483648", 1, -2147483647 - 1},
                    IntegerCase{"TooLarge", "2147483648", 0, 0}, IntegerCase{"TooSmall", "-2147483649", 0, 0},
                    IntegerCase{"Huge", "99999999999999999999999", 0, 0}, IntegerCase{"Empty", "", 0, 0},
                    IntegerCase{"BlanksOnly", "   ", 0, 0}, IntegerCase{"SignOnly", "-", 0, 0},
                    IntegerCase{"Letters", "abc", 0, 0}, IntegerCase{"TrailingLetters", "12a", 0, 0},
                    IntegerCase{"Fraction", "12.5", 0, 0}, IntegerCase{"InnerBlank", "1 2", 0, 0},
                    IntegerCase{"SignThenBlank", "- 5", 0, 0}, IntegerCase{"TwoSigns", "--5", 0, 0}),
    [](const testing::TestParamInfo<IntegerCase> &info) { return std::string(info.param.name); });

} // namespace
