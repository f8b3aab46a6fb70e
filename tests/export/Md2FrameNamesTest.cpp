// Frame names from keyframe names, the player frame template and its check, skin names.
#include <gtest/gtest.h>

#include "export/Md2FrameNames.h"
#include "export/Md2PlayerTemplate.h"
#include "export/Md2SkinName.h"

#include <filesystem>
#include <unistd.h>

namespace {

std::vector<std::string> Repeated(const std::vector<std::pair<std::string, int>> &runs) {
    std::vector<std::string> names;
    for (const auto &run : runs)
        names.insert(names.end(), static_cast<std::size_t>(run.second), run.first);
    return names;
}

std::vector<std::string> Sequence(const std::string &base, int first, int last, int digits) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(number.size()))), '0');
        names.push_back(base + number);
    }
    return names;
}

struct NamesCase {
    const char *name;
    std::vector<std::string> keyframes;
    std::vector<std::string> expected;
};

class Md2FrameNaming : public ::testing::TestWithParam<NamesCase> {};

TEST_P(Md2FrameNaming, RunsAreNumberedAsQuakeIINumbersThem) {
    const NamesCase &c = GetParam();
    const std::vector<std::string> names = NameMd2Frames(c.keyframes);
    EXPECT_EQ(names, c.expected);
    for (const std::string &name : names)
        EXPECT_LE(name.size(), 15u) << name;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Md2FrameNaming,
    ::testing::Values(
        NamesCase{"single_frame", {"frame1"}, {"frame1"}},
        NamesCase{"run_of_six_one_digit", Repeated({{"run", 6}}), Sequence("run", 1, 6, 1)},
        NamesCase{"nine_stay_one_digit", Repeated({{"crattak", 9}}), Sequence("crattak", 1, 9, 1)},
        NamesCase{"ten_take_two_digits", Repeated({{"flip", 10}}), Sequence("flip", 1, 10, 2)},
        NamesCase{"stand_of_forty", Repeated({{"stand", 40}}), Sequence("stand", 1, 40, 2)},
        NamesCase{"hundred_take_three", Repeated({{"walk", 100}}), Sequence("walk", 1, 100, 3)},
        // Keyframes "run1", "run2" with in-betweens named after them share the base "run".
        NamesCase{"numbered_keyframes_share_a_base", Repeated({{"run1", 3}, {"run2", 3}}), Sequence("run", 1, 6, 1)},
        NamesCase{"two_runs",
                  Repeated({{"stand1", 2}, {"run1", 1}, {"run2", 2}}),
                  {"stand1", "stand2", "run1", "run2", "run3"}},
        NamesCase{"default_keyframe_names", {"frame1", "frame2", "frame3"}, {"frame1", "frame2", "frame3"}},
        NamesCase{"empty_name", {"", ""}, {"frame1", "frame2"}}, NamesCase{"digits_only", {"42"}, {"421"}},
        NamesCase{"long_base_is_cut", Repeated({{"a_very_long_name", 12}}), Sequence("a_very_long_n", 1, 12, 2)},
        NamesCase{"fifteen_byte_base_one_digit", {"fifteen_letters"}, {"fifteen_letter1"}},
        NamesCase{"cut_keeps_whole_characters",
                  {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
                  {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                   "1"}},
        NamesCase{"same_base_again_restarts",
                  Repeated({{"run", 2}, {"jump", 1}, {"run", 2}}),
                  {"run1", "run2", "jump1", "run1", "run2"}}),
    [](const ::testing::TestParamInfo<NamesCase> &info) { return std::string(info.param.name); });

// The template's animations with their frame counts, each as a keyframe run named after it.
std::vector<std::string> TemplateKeyframes() {
    std::vector<std::string> names;
    for (const Md2PlayerAnimation &animation : Md2PlayerAnimations())
        names.insert(names.end(), static_cast<std::size_t>(animation.frames), animation.name);
    return names;
}

TEST(Md2PlayerTemplate, ListsThe198QuakeIIPlayerFramesInEngineOrder) {
    const std::vector<std::string> names = Md2PlayerFrameNames();
    ASSERT_EQ(names.size(), 198u);
    std::vector<std::string> expected;
    for (const auto &part : {Sequence("stand", 1, 40, 2),  Sequence("run", 1, 6, 1),     Sequence("attack", 1, 8, 1),
                             Sequence("pain1", 1, 4, 2),   Sequence("pain2", 1, 4, 2),   Sequence("pain3", 1, 4, 2),
                             Sequence("jump", 1, 6, 1),    Sequence("flip", 1, 12, 2),   Sequence("salute", 1, 11, 2),
                             Sequence("taunt", 1, 17, 2),  Sequence("wave", 1, 11, 2),   Sequence("point", 1, 12, 2),
                             Sequence("crstnd", 1, 19, 2), Sequence("crwalk", 1, 6, 1),  Sequence("crattak", 1, 9, 1),
                             Sequence("crpain", 1, 4, 1),  Sequence("crdeath", 1, 5, 1), Sequence("death1", 1, 6, 2),
                             Sequence("death2", 1, 6, 2),  Sequence("death3", 1, 8, 2)})
        expected = Joined(expected, part);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names[40], "run1");
    EXPECT_EQ(names[54], "pain101");
    EXPECT_EQ(names[197], "death308");
}

TEST(Md2PlayerTemplate, KeyframesNamedAfterTheAnimationsOrTheirFramesGiveExactlyTheTemplate) {
    const std::vector<std::string> byAnimation = NamePlayerFrames(TemplateKeyframes());
    EXPECT_EQ(byAnimation, Md2PlayerFrameNames());
    EXPECT_TRUE(CheckPlayerFrames(byAnimation).Matches());
    // Keyframes already carrying the frame names ("pain101") keep their animation's digits.
    const std::vector<std::string> byFrame = NamePlayerFrames(Md2PlayerFrameNames());
    EXPECT_EQ(byFrame, Md2PlayerFrameNames());
    // "pain1" stays apart from "pain2": the plain rule would have merged both into "pain".
    EXPECT_EQ(NameMd2Frames({"pain1", "pain2"}), (std::vector<std::string>{"pain1", "pain2"}));
    EXPECT_EQ(NamePlayerFrames({"pain1", "pain1", "pain2"}),
              (std::vector<std::string>{"pain101", "pain102", "pain201"}));
}

struct PlayerCase {
    const char *name;
    std::vector<std::string> frames;
    std::vector<std::string> missing, extra;
    std::int32_t firstMisplaced;
    const char *message;
};

class Md2PlayerChecks : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(Md2PlayerChecks, SaysWhichFramesAreMissingOrExtra) {
    const PlayerCase &c = GetParam();
    const Md2PlayerCheck check = CheckPlayerFrames(c.frames);
    EXPECT_EQ(check.missing, c.missing);
    EXPECT_EQ(check.extra, c.extra);
    EXPECT_EQ(check.firstMisplaced, c.firstMisplaced);
    EXPECT_EQ(check.Message(), c.message);
    EXPECT_EQ(check.Matches(), std::string(c.message).empty());
}

std::vector<std::string> Without(std::vector<std::string> names, const std::string &name) {
    names.erase(std::find(names.begin(), names.end(), name));
    return names;
}

std::vector<std::string> Swapped(std::vector<std::string> names, std::size_t a, std::size_t b) {
    std::swap(names[a], names[b]);
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Md2PlayerChecks,
    ::testing::Values(
        PlayerCase{"complete", Md2PlayerFrameNames(), {}, {}, -1, ""},
        PlayerCase{"one_missing",
                   Without(Md2PlayerFrameNames(), "run6"),
                   {"run6"},
                   {},
                   -1,
                   "Missing from the player frames: run6."},
        PlayerCase{
            "one_extra", Joined(Md2PlayerFrameNames(), {"walk1"}), {}, {"walk1"}, -1, "Not player frames: walk1."},
        PlayerCase{"both",
                   Joined(Without(Md2PlayerFrameNames(), "pain204"), {"pain205"}),
                   {"pain204"},
                   {"pain205"},
                   -1,
                   "Missing from the player frames: pain204.\nNot player frames: pain205."},
        PlayerCase{"out_of_order",
                   Swapped(Md2PlayerFrameNames(), 45, 46),
                   {},
                   {},
                   45,
                   "The player frames are out of order from frame 46 on."},
        PlayerCase{"one_frame_twice",
                   Joined(Md2PlayerFrameNames(), {"stand01"}),
                   {},
                   {},
                   198,
                   "The player frames are out of order from frame 199 on."},
        PlayerCase{"default_names",
                   {"frame1"},
                   Md2PlayerFrameNames(),
                   {"frame1"},
                   -1,
                   "Missing from the player frames: stand01, stand02, stand03, stand04, stand05, stand06, stand07, "
                   "stand08, stand09, stand10, stand11, stand12 and 186 more.\nNot player frames: frame1."}),
    [](const ::testing::TestParamInfo<PlayerCase> &info) { return std::string(info.param.name); });

struct SkinNameCase {
    const char *name;
    const char *md2; // inside the scratch tree, which holds q2/baseq2/, mod/models/ and plain/
    Md2SkinNameStyle style;
    const char *skinPath; // the name asked for, or empty
    const char *player;
    const char *expected;
};

void PrintTo(const SkinNameCase &c, std::ostream *os) { *os << c.name; }

// A scratch tree of folders: a game folder by its name, one by the "models" folder it holds, and
// a folder that is neither.
class Md2SkinNames : public ::testing::TestWithParam<SkinNameCase> {
protected:
    static void SetUpTestSuite() {
        root = std::filesystem::temp_directory_path() / ("marovex-skin-names-" + std::to_string(::getpid()));
        for (const char *folder : {"q2/baseq2/models/monsters/soldier", "mod/models/x", "plain/out"})
            std::filesystem::create_directories(root / folder);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    inline static std::filesystem::path root;
};

TEST_P(Md2SkinNames, AsEnginesLookThemUp) {
    const SkinNameCase &c = GetParam();
    Md2ExportSettings settings;
    settings.skinName = c.style;
    settings.skinPath = c.skinPath;
    settings.playerName = c.player;
    EXPECT_EQ(Md2SkinName("/anywhere/skins/grunt.pcx", (root / c.md2).string(), settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Md2SkinNames,
    ::testing::Values(
        SkinNameCase{"InsideBaseq2", "q2/baseq2/models/monsters/soldier/tris.md2", Md2SkinNameStyle::GameFolder, "", "",
                     "models/monsters/soldier/grunt.pcx"},
        SkinNameCase{"InsideAFolderHoldingModels", "mod/models/x/tris.md2", Md2SkinNameStyle::GameFolder, "", "",
                     "models/x/grunt.pcx"},
        SkinNameCase{"InTheGameFolderItself", "q2/baseq2/tris.md2", Md2SkinNameStyle::GameFolder, "", "", "grunt.pcx"},
        SkinNameCase{"NoGameFolder", "plain/out/tris.md2", Md2SkinNameStyle::GameFolder, "", "", "grunt.pcx"},
        SkinNameCase{"AskedFor", "plain/out/tris.md2", Md2SkinNameStyle::GameFolder, "models/monsters/soldier/skin.pcx",
                     "", "models/monsters/soldier/skin.pcx"},
        SkinNameCase{"PlayerNamed", "plain/out/tris.md2", Md2SkinNameStyle::PlayerFolder, "", "cyborg",
                     "players/cyborg/skin.pcx"},
        SkinNameCase{"PlayerFromFolder", "q2/baseq2/models/monsters/soldier/tris.md2", Md2SkinNameStyle::PlayerFolder,
                     "", "", "players/soldier/skin.pcx"}),
    [](const ::testing::TestParamInfo<SkinNameCase> &info) { return std::string(info.param.name); });

TEST(Md2GameSkinPath, RelativeWithinTheGameFolderAndShortEnough) {
    const std::pair<std::string, bool> rows[] = {
        {"models/monsters/soldier/skin.pcx", true},
        {"skin.pcx", true},
        {"", false},
        {"/models/skin.pcx", false},
        {"models/../skin.pcx", false},
        {"models/./skin.pcx", false},
        {"models//skin.pcx", false},
        {"models/", false},
        {"models\\skin.pcx", false},
        {std::string(59, 'a') + ".pcx", true},  // 63 bytes
        {std::string(60, 'a') + ".pcx", false}, // 64: no room for the NUL
    };
    for (const auto &[path, valid] : rows)
        EXPECT_EQ(IsGameSkinPath(path), valid) << path;
    EXPECT_EQ(Md2SkinFileName("players/male/skin.pcx"), "skin.pcx");
    EXPECT_EQ(Md2SkinFileName("skin.pcx"), "skin.pcx");
}

} // namespace
