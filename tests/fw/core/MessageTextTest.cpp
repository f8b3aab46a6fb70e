// Message texts fitted for a box: long paths keep their ends, long lists are counted, the whole goes to the details.
#include "fw/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ellipsis takes three bytes in UTF-8 but counts as one character, so byte sizes compared
// below have to allow for the difference.
const std::string kEllipsis = "\xE2\x80\xA6";

// longest limits a single word, not the whole text, and counts characters rather than bytes.
struct ShortenCase {
    const char *name;
    std::string text;
    std::size_t longest;
    std::string shortened;
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ShortenCase &c, std::ostream *os) { *os << c.name; }

class ShortenLongWords : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenLongWords, KeepTheEndsOfWhatIsTooLong) {
    EXPECT_EQ(fw::ShortenLongWords(GetParam().text, GetParam().longest), GetParam().shortened);
}

// A word over the limit comes out exactly at the limit, ellipsis included: 11 characters with a
// limit of 10 keep 4 in front and 5 behind, since 4 + 1 + 5 = 10. When an odd number remains, the
// tail gets the extra character. Spaces and line breaks between words pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenLongWords,
    ::testing::Values(ShortenCase{"ShortWordsStay", "Could not save /a/b.ani: no space.", 10,
                                  "Could not save /a/b.ani: no space."},
                      ShortenCase{"ExactlyTheLimitStays", "0123456789", 10, "0123456789"},
                      ShortenCase{"OneOverTheLimit", "0123456789A", 10, "0123" + kEllipsis + "6789A"},
                      ShortenCase{"EveryLongWordAndTheSpacesBetween", "aaaaaaaaaaaa bb\ncccccccccccc", 5,
                                  "aa" + kEllipsis + "aa bb\ncc" + kEllipsis + "cc"},
                      // "é" is two bytes: the cut falls between characters, never inside one.
                      ShortenCase{"Utf8CharactersStayWhole", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5,
                                  "\xC3\xA9\xC3\xA9" + kEllipsis + "\xC3\xA9\xC3\xA9"}),
    [](const ::testing::TestParamInfo<ShortenCase> &info) { return std::string(info.param.name); });

TEST(FitMessage, AShortMessageIsShownWholeWithoutDetails) {
    const fw::FittedMessage fitted =
        fw::FitMessage("Could not open the document /home/u/scene.ani: it does not exist.");
    EXPECT_EQ(fitted.shown, "Could not open the document /home/u/scene.ani: it does not exist.");
    // Empty details mean that nothing was left out of the shown text.
    EXPECT_TRUE(fitted.details.empty());
}

// The case: a skin path of megabytes in a message.
TEST(FitMessage, AHugePathShowsItsEndsAndTheDetailsAreBounded) {
    const std::string path = "/" + std::string(10 * 1024 * 1024, 'p') + "/skin.pcx";
    const fw::FittedMessage fitted =
        fw::FitMessage("The document x.ani opened without some of its files:\n" + path + ": not found");
    EXPECT_LT(fitted.shown.size(), 200u);
    // rfind with position 0 can match only at the start, so this is a prefix check that does not
    // search the rest of the text.
    EXPECT_EQ(fitted.shown.rfind("The document x.ani opened without some of its files:\n/ppp", 0), 0u);
    EXPECT_NE(fitted.shown.find("ppp" + kEllipsis + "ppp"), std::string::npos);
    // The expected ending is 23 characters long: 3 of the path's filler, 9 for /skin.pcx and 11
    // for the rest.
    EXPECT_EQ(fitted.shown.substr(fitted.shown.size() - 23), "ppp/skin.pcx: not found");
    // The details are cut too when the text is this long, hence room for one ellipsis beyond the
    // limit.
    EXPECT_LE(fitted.details.size(), fw::kDetailLength + kEllipsis.size());
    EXPECT_NE(fitted.details.find("/skin.pcx: not found"), std::string::npos);
}

TEST(FitMessage, APathAsLongAsTheSystemAllowsIsWholeInTheDetails) {
    // 4005 characters in all: too long to be shown whole, yet within what the details hold uncut.
    const std::string path = "/" + std::string(4000, 'q') + ".ani";
    const fw::FittedMessage fitted = fw::FitMessage("Could not save the document " + path + ": no space.");
    EXPECT_EQ(fitted.details, "Could not save the document " + path + ": no space.");
    EXPECT_EQ(fitted.shown.find(path), std::string::npos);
}

TEST(FitMessage, LinesPastTheLimitAreCountedAndKeptInTheDetails) {
    std::string text = "Missing files:";
    for (int i = 1; i <= 100; ++i)
        text += "\nfile" + std::to_string(i) + ".pcx";
    // The heading and file1 to file29 make 30 shown lines, which leaves 100 - 29 = 71 for the
    // count.
    const fw::FittedMessage fitted = fw::FitMessage(text);
    EXPECT_NE(fitted.shown.find("\nfile29.pcx"), std::string::npos);
    EXPECT_EQ(fitted.shown.find("file30.pcx"), std::string::npos);
    EXPECT_NE(fitted.shown.find("\n(71 more lines in the details)"), std::string::npos);
    EXPECT_EQ(fitted.details, text);
}

} // namespace
