// Hostile model, skin and bones files through the add commands: each gets its documented result, and the
// scene keeps what it had.
#include "DocTestDoubles.h"
#include "FilePermissionsEnforced.h"
#include "MessageRecorder.h"
#include "OffscreenGL.h"
#include "SamplePath.h"
#include "SceneFileFixtures.h"
#include "ScriptedFileChooser.h"

#include "TextureLimit.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "mesh/ImageResult.h"
#include "mesh/Mesh.h"
#include "mesh/Model.h"
#include "mesh/PcxImage.h"
#include "res/ResourceIds.h"
#include "samplegen/Md2Layout.h"
#include "samplegen/Md2Model.h"
#include "samplegen/Md2Writer.h"
#include "samplegen/PcxImage8.h"
#include "samplegen/PcxWriter.h"
#include "skeleton/Figure.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::SamplePath;

namespace {

using Bytes = std::vector<std::uint8_t>;
using docdoubles::ScriptedFileChooser;
using docfixtures::ScratchFolder;

// MD2 fields and records are the sample writer's layout (md2::), which shares nothing with the reader's.
// The reader takes more texture coordinates than the writer's format limit: as many as 16-bit indices address.
constexpr int kReaderMaxTexCoords = 32768;

// PCX header fields by byte offset, and the trailing palette area.
constexpr std::size_t kPcxHeaderBytes = 128;
constexpr std::size_t kPcxVersionField = 1;
constexpr std::size_t kPcxBitsField = 3;
constexpr std::size_t kPcxXMaxField = 8;
constexpr std::size_t kPcxYMaxField = 10;
constexpr std::size_t kPcxPlanesField = 65;
constexpr std::size_t kPcxPaletteArea = 769; // marker byte, then 768 palette bytes
constexpr std::uint8_t kPcxPaletteMarker = 12;
// Two bytes of run data carry at most 63 pixels: a file with no run data fills at most this many (a
// multiple of 3).
constexpr int kPixelsWithoutRunData = (kPcxPaletteArea + 1) / 2 * 63;

// The most bones a NUMBER line may ask for.
constexpr int kMaxBones = 4096;

Bytes ReadSample(const char *name) {
    std::ifstream file(SamplePath(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::int32_t GetI32(const Bytes &bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes.at(offset + i);
    return static_cast<std::int32_t>(value);
}

Bytes WithI32(Bytes bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

Bytes WithI16(Bytes bytes, std::size_t offset, std::int16_t value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
    return bytes;
}

Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
    bytes.at(offset) = value;
    return bytes;
}

Bytes Cut(const Bytes &bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

// Where the frames end: everything the reader needs lies before, only the GL commands after.
std::size_t Md2FramesEnd(const Bytes &file) {
    return md2::kHeaderSize + md2::kSkinNameSize * GetI32(file, md2::kSkinCountOffset) +
           md2::kTexCoordSize * GetI32(file, md2::kTexCoordCountOffset) +
           md2::kTriangleSize * GetI32(file, md2::kTriangleCountOffset) +
           md2::FrameSize(GetI32(file, md2::kVertexCountOffset)) * GetI32(file, md2::kFrameCountOffset);
}

// The last frame's float at field offset within its record (scale x is 0, translate z is 20) set to value.
Bytes WithLastFrameFloat(Bytes file, std::size_t field, float value) {
    const std::size_t lastFrame = Md2FramesEnd(file) - md2::FrameSize(GetI32(file, md2::kVertexCountOffset));
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WithI32(std::move(file), lastFrame + field, static_cast<std::int32_t>(bits));
}

// One frame and one triangle from our own writer, its limits not enforced; the triangle's first corner
// names vertexIndex and texIndex, the others 0.
Bytes WrittenMd2(int skins, int vertices, int texCoords, std::int16_t vertexIndex = 0, std::int16_t texIndex = 0) {
    Md2Model model;
    model.skinWidth = model.skinHeight = 8;
    model.skinNames.assign(static_cast<std::size_t>(skins), "skin.pcx");
    model.texCoords.resize(static_cast<std::size_t>(texCoords));
    model.triangles = {{{vertexIndex, 0, 0}, {texIndex, 0, 0}}};
    Md2Frame frame;
    frame.scale = {1.0f, 1.0f, 1.0f};
    frame.vertices.resize(static_cast<std::size_t>(vertices));
    model.frames = {frame};
    Bytes out;
    SerializeMd2(model, Md2Limits::Ignore, out);
    return out;
}

// A 4 x 2 skin from our own writer.
Bytes SmallSkin() {
    PcxImage8 image;
    image.width = 4;
    image.height = 2;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes out;
    EncodePcx(image, out);
    return out;
}

// The small skin claiming width x height pixels, with no run data left: header and palette area only.
Bytes SkinClaiming(int width, int height) {
    const Bytes skin = SmallSkin();
    Bytes bytes(skin.begin(), skin.begin() + kPcxHeaderBytes);
    bytes.insert(bytes.end(), skin.end() - kPcxPaletteArea, skin.end());
    bytes = WithI16(bytes, kPcxXMaxField, static_cast<std::int16_t>(width - 1));
    return WithI16(bytes, kPcxYMaxField, static_cast<std::int16_t>(height - 1));
}

Bytes Text(const std::string &text) { return Bytes(text.begin(), text.end()); }

enum class Slot { Model, Skin, Bones };

// Makes the file (or folder) a dialog is answered with, inside the test's scratch folder. Names carry the
// dialog's extension, which the dialog would otherwise append.
using PathMaker = std::function<std::string(const ScratchFolder &, const std::string &extension)>;

PathMaker FileOf(std::function<Bytes()> bytes) {
    return [bytes](const ScratchFolder &folder, const std::string &extension) {
        return folder.Write("hostile." + extension, bytes());
    };
}

PathMaker AFolder() {
    return [](const ScratchFolder &folder, const std::string &extension) {
        const std::string path = folder.PathOf("a-folder." + extension);
        std::filesystem::create_directories(path);
        return path;
    };
}

PathMaker AFifo() {
    return [](const ScratchFolder &folder, const std::string &extension) {
        const std::string path = folder.PathOf("a-pipe." + extension);
        mkfifo(path.c_str(), 0600);
        return path;
    };
}

// A device that never ends (read as a file it would fill the memory), under a name with the dialog's
// extension, which the dialog would otherwise append.
PathMaker EndlessDevice() {
    return [](const ScratchFolder &folder, const std::string &extension) {
        const std::string path = folder.PathOf("endless." + extension);
        if (symlink("/dev/zero", path.c_str()) != 0)
            ADD_FAILURE() << "could not link " << path << " to /dev/zero";
        return path;
    };
}

PathMaker Unreadable(std::function<Bytes()> bytes) {
    return [bytes](const ScratchFolder &folder, const std::string &extension) {
        const std::string path = folder.Write("locked." + extension, bytes());
        chmod(path.c_str(), 0);
        return path;
    };
}

PathMaker Missing() {
    return [](const ScratchFolder &folder, const std::string &extension) {
        return folder.PathOf("no-such-file." + extension);
    };
}

const char *ExtensionOf(Slot slot) {
    switch (slot) {
    case Slot::Model:
        return "md2";
    case Slot::Skin:
        return "pcx";
    case Slot::Bones:
        break;
    }
    return "bon";
}

struct HostileFile {
    const char *name;
    Slot slot;
    PathMaker make;
    std::int32_t readerResult;      // CMesh::Load 1 or 0; CPaletteImage::Load's code; LoadBones 1 or 0
    std::vector<unsigned> messages; // string ids, in the order shown
    bool needsPermissions = false;  // a root test run reads any file, so the row would prove nothing
    bool namedAsNoFile = false;     // the command names the path as a folder, device, pipe or socket
    std::string status = "";        // what the command says in the status bar
    int claimedSide = 0;            // a skin too large for a texture, of this side squared
};

void PrintTo(const HostileFile &row, std::ostream *os) { *os << row.name; }

const std::vector<unsigned> kBadModel = {IDS_BAD_MODEL};
const std::string kBonesHead = "BONES\n# root\nNAME Fig\nID 0\n";

std::vector<HostileFile> ModelRows() {
    const auto crate = [] { return ReadSample("model.md2"); };
    std::vector<HostileFile> rows = {
        {"ModelZeroBytes", Slot::Model, FileOf([] { return Bytes(); }), 0, kBadModel},
        {"ModelFolder", Slot::Model, AFolder(), 0, {}, false, true},
        {"ModelFifo", Slot::Model, AFifo(), 0, {}, false, true},
        {"ModelEndlessDevice", Slot::Model, EndlessDevice(), 0, {}, false, true},
        {"ModelMissing", Slot::Model, Missing(), 0, kBadModel},
        {"ModelUnreadable", Slot::Model, Unreadable(crate), 0, kBadModel, true},
        {"ModelIsABonesFile", Slot::Model, FileOf([] { return ReadSample("figure.bon"); }), 0, kBadModel},
        {"ModelNaNScale", Slot::Model,
         FileOf([crate] { return WithLastFrameFloat(crate(), 0, std::numeric_limits<float>::quiet_NaN()); }), 0,
         kBadModel},
        {"ModelInfiniteTranslate", Slot::Model,
         FileOf([crate] { return WithLastFrameFloat(crate(), 20, std::numeric_limits<float>::infinity()); }), 0,
         kBadModel},
        {"ModelSkinNamesAtLimit", Slot::Model, FileOf([] { return WrittenMd2(md2::kMaxSkins, 3, 1); }), 1, {}},
        {"ModelSkinNamesPastLimit", Slot::Model, FileOf([] { return WrittenMd2(md2::kMaxSkins + 1, 3, 1); }), 0,
         kBadModel},
        {"ModelVerticesAtLimit", Slot::Model, FileOf([] { return WrittenMd2(0, md2::kMaxVertices, 1); }), 1, {}},
        {"ModelVerticesPastLimit", Slot::Model, FileOf([] { return WrittenMd2(0, md2::kMaxVertices + 1, 1); }), 0,
         kBadModel},
        {"ModelTexCoordsAtLimit", Slot::Model, FileOf([] { return WrittenMd2(0, 3, kReaderMaxTexCoords); }), 1, {}},
        {"ModelTexCoordsPastLimit", Slot::Model, FileOf([] { return WrittenMd2(0, 3, kReaderMaxTexCoords + 1); }), 0,
         kBadModel},
        {"ModelVertexIndexAtLast", Slot::Model, FileOf([] { return WrittenMd2(0, 3, 2, 2, 1); }), 1, {}},
        {"ModelVertexIndexPastLast", Slot::Model, FileOf([] { return WrittenMd2(0, 3, 2, 3, 0); }), 0, kBadModel},
        {"ModelVertexIndexNegative", Slot::Model, FileOf([] { return WrittenMd2(0, 3, 2, -1, 0); }), 0, kBadModel},
        {"ModelTexCoordIndexPastLast", Slot::Model, FileOf([] { return WrittenMd2(0, 3, 2, 0, 2); }), 0, kBadModel},
        {"ModelTexCoordIndexNegative", Slot::Model, FileOf([] { return WrittenMd2(0, 3, 2, 0, -1); }), 0, kBadModel},
        {"ModelTrianglesBeyondTheFile", Slot::Model,
         FileOf([crate] { return WithI32(crate(), md2::kTriangleCountOffset, 0x7FFFFFFF); }), 0, kBadModel},
        {"ModelFramesBeyondTheFile", Slot::Model,
         FileOf([crate] { return WithI32(crate(), md2::kFrameCountOffset, 0x7FFFFFFF); }), 0, kBadModel},
        // The sections are read back to back whatever the offsets say.
        {"ModelOffsetsOutOfRange",
         Slot::Model,
         FileOf([crate] {
             Bytes bytes = crate();
             for (std::size_t field = md2::kFirstSectionOffset; field < md2::kHeaderSize; field += 4)
                 bytes = WithI32(bytes, field, field % 8 ? -1 : 0x7FFFFFFF);
             return bytes;
         }),
         1,
         {}},
    };
    static const char *const kNegativeNames[] = {"ModelNegativeSkinCount", "ModelNegativeVertexCount",
                                                 "ModelNegativeTexCoordCount", "ModelNegativeTriangleCount",
                                                 "ModelNegativeFrameCount"};
    const std::size_t fields[] = {md2::kSkinCountOffset, md2::kVertexCountOffset, md2::kTexCoordCountOffset,
                                  md2::kTriangleCountOffset, md2::kFrameCountOffset};
    for (int i = 0; i < 5; ++i) {
        const std::size_t field = fields[i];
        rows.push_back({kNegativeNames[i], Slot::Model, FileOf([crate, field] { return WithI32(crate(), field, -1); }),
                        0, kBadModel});
    }
    return rows;
}

std::vector<HostileFile> SkinRows() {
    return {
        {"SkinZeroBytes", Slot::Skin, FileOf([] { return Bytes(); }), kImageNotAccepted, {}},
        {"SkinFolder", Slot::Skin, AFolder(), E_ACCESSDENIED, {}, false, true},
        {"SkinFifo", Slot::Skin, AFifo(), E_ACCESSDENIED, {}, false, true},
        {"SkinEndlessDevice", Slot::Skin, EndlessDevice(), E_ACCESSDENIED, {}, false, true},
        {"SkinMissing", Slot::Skin, Missing(), E_ACCESSDENIED, {}},
        {"SkinUnreadable", Slot::Skin, Unreadable(SmallSkin), E_ACCESSDENIED, {}, true},
        {"SkinIsAModel", Slot::Skin, FileOf([] { return ReadSample("model.md2"); }), kImageNotAccepted, {}},
        {"SkinHeaderOnly", Slot::Skin, FileOf([] { return Cut(SmallSkin(), kPcxHeaderBytes); }), kImageNotAccepted, {}},
        {"SkinOneByteShortOfItsPalette",
         Slot::Skin,
         FileOf([] { return Cut(SkinClaiming(1, 1), kPcxHeaderBytes + kPcxPaletteArea - 1); }),
         kImageNotAccepted,
         {}},
        {"SkinVersionPastLimit",
         Slot::Skin,
         FileOf([] { return WithByte(SmallSkin(), kPcxVersionField, 6); }),
         kImageNotAccepted,
         {}},
        {"SkinPlanesPastLimit",
         Slot::Skin,
         FileOf([] { return WithByte(SmallSkin(), kPcxPlanesField, 2); }),
         kImageUnsupported,
         {}},
        {"SkinFourBitsPerPixel",
         Slot::Skin,
         FileOf([] { return WithByte(SmallSkin(), kPcxBitsField, 4); }),
         kImageUnsupported,
         {}},
        {"SkinXMaxBelowXMin",
         Slot::Skin,
         FileOf([] { return WithI16(SmallSkin(), kPcxXMaxField, -1); }),
         kImageNotAccepted,
         {}},
        // Sizes no texture can hold are refused before any pixel is decoded, and named with the file.
        {"SkinClaimsAGigapixel",
         Slot::Skin,
         FileOf([] { return SkinClaiming(32767, 32767); }),
         kImageTooLarge,
         {},
         false,
         false,
         "",
         32767},
        {"SkinClaims20000By20000",
         Slot::Skin,
         FileOf([] { return SkinClaiming(20000, 20000); }),
         kImageTooLarge,
         {},
         false,
         false,
         "",
         20000},
        // Three rows, each as wide as a texture may be.
        {"SkinPixelsAtWhatItsDataCanFill",
         Slot::Skin,
         FileOf([] { return SkinClaiming(kPixelsWithoutRunData / 3, 3); }),
         kImageOk,
         {}},
        {"SkinPixelsPastWhatItsDataCanFill",
         Slot::Skin,
         FileOf([] { return SkinClaiming(kPixelsWithoutRunData / 3 + 1, 3); }),
         kImageNotAccepted,
         {}},
    };
}

std::vector<HostileFile> BonesRows() {
    const auto number = [](int n) { return [n] { return Text(kBonesHead + "NUMBER " + std::to_string(n) + "\n"); }; };
    return {
        {"BonesZeroBytes", Slot::Bones, FileOf([] { return Bytes(); }), 0, {}, false, false, "bones file is empty"},
        {"BonesFolder", Slot::Bones, AFolder(), 0, {}, false, true},
        {"BonesFifo", Slot::Bones, AFifo(), 0, {}, false, true},
        {"BonesEndlessDevice", Slot::Bones, EndlessDevice(), 0, {}, false, true},
        {"BonesMissing", Slot::Bones, Missing(), 0, {}, false, false, "bones file cannot be opened"},
        {"BonesUnreadable", Slot::Bones, Unreadable(number(1)), 0, {}, true, false, "bones file cannot be opened"},
        {"BonesIsAModel", Slot::Bones, FileOf([] { return ReadSample("figure.md2"); }), 0, {IDS_BAD_BONES_FILE}},
        {"BonesEndsBeforeItsNumber",
         Slot::Bones,
         FileOf([] { return Text(kBonesHead + "NUMBER 7\n# a\nID 1\nPARENT 0\n# b\nID 2\nPARENT 1\n"); }),
         1,
         {},
         false,
         false,
         "bones file ended after 2 of 7 bones"},
        {"BonesHeaderOnly",
         Slot::Bones,
         FileOf([] { return Text("BONES\n"); }),
         1,
         {},
         false,
         false,
         "bones file ended after its header, before any bone"},
        {"BonesNumberAtLimit",
         Slot::Bones,
         FileOf(number(kMaxBones)),
         1,
         {},
         false,
         false,
         "bones file ended after 0 of " + std::to_string(kMaxBones) + " bones"},
        {"BonesNumberPastLimit", Slot::Bones, FileOf(number(kMaxBones + 1)), 0, {IDS_BONE_COUNT_MISMATCH}},
        {"BonesNumberNegative", Slot::Bones, FileOf(number(-1)), 0, {IDS_BONE_COUNT_MISMATCH}},
        {"BonesMoreSectionsThanNumber",
         Slot::Bones,
         FileOf([] { return Text(kBonesHead + "NUMBER 1\n# a\nID 1\nPARENT 0\n# b\nID 2\n"); }),
         0,
         {IDS_BONE_COUNT_MISMATCH}},
        {"BonesParentOutsideTheTree",
         Slot::Bones,
         FileOf([] { return Text(kBonesHead + "NUMBER 1\n# a\nID 1\nPARENT 99\n"); }),
         1,
         {IDS_BAD_BONE_DEFINITION}},
        {"BonesAssignPastTheLastVertex",
         Slot::Bones,
         FileOf([] {
             return Text(kBonesHead + "NUMBER 2\n# a\nID 1\nPARENT 0\n# b\nID 2\nPARENT 1\n"
                                      "ASSIGN 0 275 276 -1 2147483647\n");
         }),
         1,
         {}},
    };
}

std::vector<HostileFile> AllRows() {
    std::vector<HostileFile> rows = ModelRows();
    for (auto more : {SkinRows(), BonesRows()})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

class StackDoc : public CVorpelanDoc {
public:
    StackDoc() { autoDelete = false; }
};

// What "the scene keeps what it had" compares: each object, its files and its mesh.
struct ObjectState {
    const CSceneObject *object;
    std::string modelPath, skinPath;
    std::int32_t vertices, triangles, frames;
    bool operator==(const ObjectState &other) const {
        return object == other.object && modelPath == other.modelPath && skinPath == other.skinPath &&
               vertices == other.vertices && triangles == other.triangles && frames == other.frames;
    }
};

std::ostream &operator<<(std::ostream &out, const ObjectState &s) {
    return out << s.modelPath << " + " << s.skinPath << " (" << s.vertices << " vertices)";
}

// The size of the context's default texture, where every skin goes.
std::pair<GLint, GLint> TextureSize() {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return {width, height};
}

std::vector<std::string> Texts(const std::vector<unsigned> &ids) {
    std::vector<std::string> texts;
    for (unsigned id : ids)
        texts.push_back(fw::LoadString(id));
    return texts;
}

// A document holding the sample crate with its skin, in a GL context whose texture is that skin.
class HostileFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        {
            ScriptedFileChooser chooser({SamplePath("model.md2"), SamplePath("model.pcx")});
            document.OnObjectsAddModel();
        }
        ASSERT_EQ(document.objects.GetCount(), 1);
        ASSERT_TRUE(recorder.messages.empty());
        document.SetModifiedFlag(false);
        before = Scene();
        textureBefore = TextureSize();
    }

    std::vector<ObjectState> Scene() {
        std::vector<ObjectState> scene;
        for (CSceneObject *object : document.objects) {
            auto *model = static_cast<CModel *>(object);
            scene.push_back({object, model->modelPath, model->skinPath, model->GetVertexCount(),
                             model->GetTriangleCount(), model->GetFrameCount()});
        }
        return scene;
    }

    // The objects that were there before the command, as they are now.
    std::vector<ObjectState> EarlierObjects() {
        std::vector<ObjectState> scene = Scene();
        scene.resize(std::min(scene.size(), before.size()));
        return scene;
    }

    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (const auto &message : recorder.messages)
            texts.push_back(message.text);
        recorder.messages.clear();
        return texts;
    }

    testsupport::OffscreenGL gl;
    ScratchFolder folder;
    testsupport::MessageRecorder recorder;
    StackDoc document;
    std::vector<ObjectState> before;
    std::pair<GLint, GLint> textureBefore;
};

class HostileFiles : public HostileFilesFixture, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFiles, GetTheirDocumentedResultAndTheSceneKeepsWhatItHad) {
    const HostileFile &row = GetParam();
    // Root reads a file without read permission unless its override is lowered, as CI runs.
    std::optional<testsupport::FilePermissionsEnforced> permissions;
    if (row.needsPermissions && !permissions.emplace().Enforced())
        GTEST_SKIP() << "running as root, and unable to make file permissions apply";
    const std::string path = row.make(folder, ExtensionOf(row.slot));
    const int figureVertices = [] {
        CMesh mesh;
        mesh.Load(SamplePath("figure.md2"));
        return mesh.vertexCount;
    }();

    // The reader on its own.
    switch (row.slot) {
    case Slot::Model: {
        CMesh mesh;
        EXPECT_EQ(mesh.Load(path), row.readerResult);
        if (row.readerResult == 0) {
            EXPECT_EQ(mesh.frames, nullptr);
            EXPECT_EQ(mesh.triangles, nullptr);
        }
        break;
    }
    case Slot::Skin: {
        CPcxImage image;
        EXPECT_EQ(image.Load(path), row.readerResult);
        break;
    }
    case Slot::Bones: {
        CSkeleton skeleton;
        EXPECT_EQ(skeleton.LoadBones(path, figureVertices), row.readerResult);
        EXPECT_EQ(TakeMessages(), Texts(row.messages)) << "from the reader";
        break;
    }
    }

    // The same file through its command, after the sample crate.
    const bool loads = row.slot != Slot::Model || row.readerResult == 1;
    if (row.slot == Slot::Model) {
        ScriptedFileChooser chooser({path, SamplePath("model.pcx")});
        document.OnObjectsAddModel();
    } else if (row.slot == Slot::Skin) {
        ScriptedFileChooser chooser({SamplePath("model.md2"), path});
        document.OnObjectsAddModel();
    } else {
        ScriptedFileChooser chooser({SamplePath("figure.md2"), path, SamplePath("figure.pcx")});
        document.OnObjectsAddFigure();
    }
    std::vector<std::string> commandMessages =
        row.namedAsNoFile
            ? std::vector<std::string>{fw::Format(fw::LoadString(IDS_NOT_A_REGULAR_FILE).c_str(), path.c_str())}
            : Texts(row.messages);
    // A skin the user picked and the editor could not use is named, with the reader's reason.
    if (row.slot == Slot::Skin && !row.namedAsNoFile && row.readerResult != kImageOk) {
        // A size no texture can hold is named with the size.
        const std::string reason = row.claimedSide > 0
                                       ? fw::Format("its %d x %d pixels are more than a texture can hold here",
                                                    row.claimedSide, row.claimedSide)
                                       : ImageResultText(row.readerResult);
        commandMessages.push_back("The skin " + path + " cannot be used: " + reason + ".");
    }
    EXPECT_EQ(TakeMessages(), commandMessages) << "from the command";
    EXPECT_EQ(recorder.statusTexts, row.status.empty() ? std::vector<std::string>() : std::vector{row.status});
    EXPECT_EQ(EarlierObjects(), before);
    ASSERT_EQ(document.objects.GetCount(), static_cast<std::int32_t>(before.size()) + (loads ? 1 : 0));
    EXPECT_EQ(document.IsModified(), loads);
    if (row.slot == Slot::Skin) {
        auto *added = static_cast<CModel *>(document.objects.GetTail());
        const bool skinned = row.readerResult == kImageOk;
        EXPECT_EQ(added->skinPath, skinned ? path : std::string());
        if (!skinned) {
            EXPECT_EQ(TextureSize(), textureBefore) << "a refused skin must not replace the texture";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileFiles, ::testing::ValuesIn(AllRows()),
                         [](const auto &info) { return std::string(info.param.name); });

// Cut after every byte, the sample crate is refused until its frames are complete; the GL command list
// after them is never read.
TEST_F(HostileFilesFixture, EveryCutOfTheSampleModelIsRefusedUntilItsFramesEnd) {
    const Bytes crate = ReadSample("model.md2");
    const std::size_t framesEnd = Md2FramesEnd(crate);
    ASSERT_LT(framesEnd, crate.size());
    std::size_t added = 0;
    for (std::size_t cut = 0; cut <= crate.size() && !HasFailure(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(crate.size()));
        const std::string path = folder.Write("cut.md2", Cut(crate, cut));
        const bool complete = cut >= framesEnd;
        CMesh mesh;
        EXPECT_EQ(mesh.Load(path), complete ? 1 : 0);
        ScriptedFileChooser chooser({path, ""});
        document.OnObjectsAddModel();
        added += complete ? 1 : 0;
        EXPECT_EQ(TakeMessages(), complete ? std::vector<std::string>() : Texts(kBadModel));
        EXPECT_EQ(document.objects.GetCount(), static_cast<std::int32_t>(before.size() + added));
        EXPECT_EQ(EarlierObjects(), before);
    }
    // Each crate that joined is a step of its own, skin or none (the first step is the fixture's).
    EXPECT_EQ(document.undoStack.count(), 1 + static_cast<int>(added));
    EXPECT_EQ(document.IsModified(), added > 0);
}

// The sample figure is large: cut at and beside each section boundary instead.
TEST_F(HostileFilesFixture, TheSampleFigureCutAtItsSectionBoundariesIsRefused) {
    const Bytes figure = ReadSample("figure.md2");
    const std::size_t skinsEnd = md2::kHeaderSize + md2::kSkinNameSize * GetI32(figure, md2::kSkinCountOffset);
    const std::size_t texCoordsEnd = skinsEnd + md2::kTexCoordSize * GetI32(figure, md2::kTexCoordCountOffset);
    const std::size_t trianglesEnd = texCoordsEnd + md2::kTriangleSize * GetI32(figure, md2::kTriangleCountOffset);
    const std::size_t framesEnd = Md2FramesEnd(figure);
    for (std::size_t boundary :
         {static_cast<std::size_t>(md2::kHeaderSize), skinsEnd, texCoordsEnd, trianglesEnd, framesEnd}) {
        for (std::size_t cut : {boundary - 1, boundary, boundary + 1}) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            CMesh mesh;
            EXPECT_EQ(mesh.Load(folder.Write("figure-cut.md2", Cut(figure, cut))), cut >= framesEnd ? 1 : 0);
        }
    }
}

// Cut after every byte, the sample skin is refused unless its last 769 bytes happen to start with the
// palette marker; a refused skin leaves the context's texture as it was.
TEST_F(HostileFilesFixture, EveryCutOfTheSampleSkinGetsItsResultCode) {
    const Bytes skin = ReadSample("model.pcx");
    int accepted = 0;
    for (std::size_t cut = 0; cut <= skin.size() && !HasFailure(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(skin.size()));
        const std::string path = folder.Write("cut.pcx", Cut(skin, cut));
        const bool hasPalette = cut > kPcxHeaderBytes && cut >= kPcxHeaderBytes + kPcxPaletteArea &&
                                skin[cut - kPcxPaletteArea] == kPcxPaletteMarker;
        CPcxImage image;
        EXPECT_EQ(image.Load(path), hasPalette ? kImageOk : kImageNotAccepted);
        CModel model;
        const auto textureBeforeLoad = TextureSize();
        EXPECT_EQ(model.LoadSkin(path, testsupport::kTestMaxTextureSize), hasPalette ? 1 : 0);
        if (!hasPalette) {
            EXPECT_EQ(TextureSize(), textureBeforeLoad);
        }
        accepted += hasPalette ? 1 : 0;
    }
    EXPECT_GE(accepted, 1); // the whole file at least
    EXPECT_TRUE(recorder.messages.empty());
}

} // namespace
