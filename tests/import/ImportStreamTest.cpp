// The child's reply: a scene comes back whole, and every cut or bad reply is refused with its reason.
#include "import/ImportStream.h"
#include "FakeReplyScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using import::ImportedScene;

// Checks the reply's encoder and decoder against each other, without a child process. Good scenes
// are encoded, decoded and compared whole; cut or spoiled replies have to come back with the
// expected reason and without meshes. Most bad replies start from the shared fake scene with one
// fault put in, either in the scene before it is encoded or in the bytes after. The reason is
// compared word for word, so a new order of checks in the decoder can change which one a test
// sees.
std::string Decode(const std::vector<std::uint8_t> &bytes, ImportedScene &scene) {
    return import::DecodeScene(bytes.data(), bytes.size(), scene);
}

TEST(ImportStreamTest, SceneComesBackAsItWasWritten) {
    const ImportedScene written = FakeReplyScene();
    ImportedScene read;
    EXPECT_EQ(Decode(import::EncodeScene(written), read), "");
    EXPECT_TRUE(SameScene(read, written));
}

TEST(ImportStreamTest, EmptySceneComesBackEmpty) {
    // Filled beforehand, so the test also shows that decoding removes what the scene held before.
    ImportedScene read = FakeReplyScene();
    EXPECT_EQ(Decode(import::EncodeScene(ImportedScene()), read), "");
    EXPECT_TRUE(read.meshes.empty());
    EXPECT_TRUE(read.images.empty());
}

TEST(ImportStreamTest, MeshOfNothingAndAnimationOfNoKeysComeBack) {
    ImportedScene written = FakeReplyScene();
    // The empty mesh and animation follow filled ones, so counts of zero are read in the middle of
    // a reply as well as at its end.
    written.meshes.push_back(import::ImportedMesh());
    written.animations.push_back(import::ImportedAnimation());
    ImportedScene read;
    EXPECT_EQ(Decode(import::EncodeScene(written), read), "");
    EXPECT_TRUE(SameScene(read, written));
}

// Found by the reply's fuzz target: its second mesh has no vertices, and the reader pointed at the
// first of none before it found the reply cut short.
TEST(ImportStreamTest, FuzzFoundMeshOfNoVerticesIsRefusedForWhereItEnds) {
    std::ifstream file(std::string(MAROVEX_TEST_DATA_DIR) + "/regress/reply/mesh-of-no-vertices.bin", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives no bytes; stopping here tells that apart from a wrong
    // reason.
    ASSERT_FALSE(bytes.empty());
    ImportedScene read;
    EXPECT_EQ(Decode(bytes, read), "it ends inside its triangles");
    EXPECT_TRUE(read.meshes.empty());
}

TEST(ImportStreamTest, EveryCutReplyIsRefusedAndLeavesNoScene) {
    const std::vector<std::uint8_t> whole = import::EncodeScene(FakeReplyScene());
    // Runs from no bytes to one byte short of the whole, so a cut falls inside every field and
    // between fields.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        // Starts filled at each length, so a decoder that gave up without clearing the scene would
        // be caught.
        ImportedScene read = FakeReplyScene();
        EXPECT_NE(Decode(cut, read), "") << "cut at " << length;
        EXPECT_TRUE(read.meshes.empty() && read.images.empty()) << "cut at " << length;
    }
}

// One way to spoil a reply. The function gets both the scene and the bytes, and a case changes the
// one it needs.
struct BadReply {
    const char *name;
    std::function<void(ImportedScene &, std::vector<std::uint8_t> &)> spoil; // the scene, then its bytes
    const char *reason;
};

class ImportStreamBadReplyTest : public testing::TestWithParam<BadReply> {};

TEST_P(ImportStreamBadReplyTest, IsRefusedWithItsReason) {
    ImportedScene scene = FakeReplyScene();
    std::vector<std::uint8_t> unused;
    // The spoiler runs twice. This first run changes the scene before it is encoded, and what it
    // does to the empty vector is dropped. The second run changes the encoded bytes, when a change
    // to the scene no longer matters. A spoiler must therefore bear being run twice on the same
    // scene: one that indexes an element it has removed would fail on the second run.
    GetParam().spoil(scene, unused);
    std::vector<std::uint8_t> bytes = import::EncodeScene(scene);
    GetParam().spoil(scene, bytes);
    ImportedScene read;
    EXPECT_EQ(Decode(bytes, read), GetParam().reason);
    EXPECT_TRUE(read.meshes.empty());
}

// Offsets into the reply: magic 0, version 4, image count 8.
void Put32(std::vector<std::uint8_t> &bytes, std::size_t offset, std::uint32_t value) {
    if (bytes.size() < offset + 4)
        return; // the scene pass: no bytes yet
    // Lowest byte first: 5000 is 0x1388 and is stored as 88 13 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Indices that are too high are the first ones past the end: vertex 4 of a quad with vertices 0 to
// 3, bone 2 of two, image 2 of two. This pins the exact bound. The image counts try two separate
// checks: 5000 is above what the import allows, while 4000 is allowed but more than the bytes can
// hold.
const BadReply kBadReplies[] = {
    {"OtherMagic", [](ImportedScene &, std::vector<std::uint8_t> &b) { Put32(b, 0, 0x50444949); },
     "it does not start as an imported scene"},
    {"OtherVersion", [](ImportedScene &, std::vector<std::uint8_t> &b) { Put32(b, 4, 1); }, "its version 1 is not 2"},
    {"TooManyImages", [](ImportedScene &, std::vector<std::uint8_t> &b) { Put32(b, 8, 5000); },
     "it holds more images than the import allows"},
    {"ImageCountPastTheEnd", [](ImportedScene &, std::vector<std::uint8_t> &b) { Put32(b, 8, 4000); },
     "it ends inside its images"},
    {"BytesAfterTheLastAnimation", [](ImportedScene &, std::vector<std::uint8_t> &b) { b.push_back(0); },
     "bytes follow its last animation"},
    {"BoneParentAfterItself", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.bones[1].parent = 1; },
     "a bone's parent is not a bone before it"},
    {"BoneParentNegative", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.bones[0].parent = -3; },
     "a bone's parent is not a bone before it"},
    {"BindNotANumber",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         // Infinity stands in for the other values that are not finite; NaN is tried on weights
         // and positions.
         s.bones[1].bind.m[7] = std::numeric_limits<float>::infinity();
     },
     "one of its bind matrices is not a finite number"},
    {"WeightPastTheVertices", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].weights[2].vertex = 4; },
     "a weight names a vertex that does not exist"},
    {"WeightPastTheBones", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].weights[3].bone = 2; },
     "a weight names a bone that does not exist"},
    {"WeightOfZero", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].weights[0].weight = 0.0f; },
     "a weight is not above 0 and at most 1"},
    {"WeightAboveOne", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].weights[0].weight = 1.5f; },
     "a weight is not above 0 and at most 1"},
    {"WeightNotANumber",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         s.meshes[1].weights[1].weight = std::numeric_limits<float>::quiet_NaN();
     },
     "one of its weights is not a finite number"},
    {"AnimationWithoutBones",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         s.bones.clear();
         // The weights name bones, and the frames are counted by bone, so both go too. Otherwise
         // the reply would hold further faults that might be reported first.
         s.meshes[1].weights.clear();
         s.animations[0].frames.clear();
     },
     "it has animations but no bones"},
    {"KeyTimesNotRising", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.animations[0].times[1] = 0.0f; },
     "an animation's key times do not rise from 0 or more"},
    {"KeyTimeBeforeTheStart", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.animations[0].times[0] = -1.0f; },
     "an animation's key times do not rise from 0 or more"},
    {"AnimationFrameInfinite",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         // Frame 2 is the hip's matrix at the second key, so the check has to reach past the first
         // key.
         s.animations[0].frames[2].m[0] = -std::numeric_limits<float>::infinity();
     },
     "one of its animation matrices is not a finite number"},
    {"ImageThatDoesNotExist", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].image = 2; },
     "a mesh names an image that does not exist"},
    {"NegativeImage", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].image = -2; },
     "a mesh names an image that does not exist"},
    {"CornerPastTheVertices", [](ImportedScene &s, std::vector<std::uint8_t> &) { s.meshes[1].triangles[5] = 4; },
     "a triangle names a vertex that does not exist"},
    {"PositionNotANumber",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         s.meshes[0].positions[2].y = std::numeric_limits<float>::quiet_NaN();
     },
     "one of its positions is not a finite number"},
    {"TexCoordInfinite",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         // Two values for each vertex: index 3 is the second coordinate of the second vertex.
         s.meshes[0].texCoords[3] = std::numeric_limits<float>::infinity();
     },
     "one of its texture coordinates is not a finite number"},
    {"ImageWithoutHeight",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         s.images[1].height = 0;
         // No height means no pixels: 1 x 0 x 4 = 0 bytes, which leaves the size as the one fault.
         s.images[1].rgba.clear();
     },
     "an image's size is out of range"},
    {"ImageTooWide",
     [](ImportedScene &s, std::vector<std::uint8_t> &) {
         // One past the largest side allowed. The pixels are still those of the 1 x 2 image, yet
         // the reason expected is the size.
         s.images[1].width = import::kMaxImageSide + 1;
         s.images[1].height = 1;
     },
     "an image's size is out of range"},
};

// The names go to GoogleTest unchanged, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ImportStreamBadReplyTest, testing::ValuesIn(kBadReplies),
                         [](const testing::TestParamInfo<BadReply> &info) { return std::string(info.param.name); });

} // namespace
