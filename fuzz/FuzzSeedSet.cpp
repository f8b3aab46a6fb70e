// Seeds: the sample prop and figure's small files, a few tiny models and images, and hand-patched variants
// that reach each refusal of the readers.
#include "FuzzSeedSet.h"

#include "samplegen/BonesWriter.h"
#include "samplegen/CrateSample.h"
#include "samplegen/FigureSample.h"
#include "samplegen/Md2Layout.h"
#include "samplegen/Md2Writer.h"
#include "samplegen/PcxWriter.h"

#include <utility>

namespace {

// Header fields the hand-patched seeds change, by byte offset.
constexpr std::size_t kMd2FrameSizeOffset = 16;
constexpr std::size_t kMd2SkinCountOffset = 20;
constexpr std::size_t kPcxVersionOffset = 1;
constexpr std::size_t kPcxBitsOffset = 3;
constexpr std::size_t kPcxYMaxOffset = 10;
constexpr std::size_t kPcxPlanesOffset = 65;
constexpr std::size_t kPcxPaletteTail = 769; // marker byte and 768 palette bytes

void PutI32(std::vector<std::uint8_t> &bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

Md2Frame TinyFrame(const char *name, std::int32_t vertexCount, std::uint8_t shift) {
    Md2Frame frame;
    frame.name = name;
    frame.scale = {0.5f, 0.25f, 2.0f};
    frame.translate = {-10.0f, 3.0f, 0.0f};
    frame.vertices.resize(static_cast<std::size_t>(vertexCount));
    for (std::int32_t i = 0; i < vertexCount; ++i)
        frame.vertices[i].coord = {static_cast<std::uint8_t>(i * 40 + shift), static_cast<std::uint8_t>(200 - i),
                                   static_cast<std::uint8_t>(shift)};
    return frame;
}

// A square of two triangles in two frames, with one skin name and the GL command list.
Md2Model QuadModel() {
    Md2Model model;
    model.skinWidth = 8;
    model.skinHeight = 4;
    model.skinNames = {"quad.pcx"};
    model.texCoords = {{0, 0}, {7, 0}, {7, 3}, {0, 3}};
    model.triangles = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}};
    model.frames = {TinyFrame("still", 4, 0), TinyFrame("moved", 4, 9)};
    return model;
}

// Three vertices and no triangle, without GL commands.
Md2Model PointsModel() {
    Md2Model model;
    model.skinWidth = 2;
    model.skinHeight = 2;
    model.frames = {TinyFrame("points", 3, 1)};
    model.writeGlCommands = false;
    return model;
}

PcxImage8 TinyImage(std::int32_t width, std::int32_t height) {
    PcxImage8 image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Long runs, single bytes and values of 0xC0 and above, which only a run byte can carry.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 0xC8 + i % 7 : (i / 6) % 3);
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = static_cast<std::uint8_t>(i * 7);
    return image;
}

// An encoded image with its run-length data replaced: header and palette tail stay as written.
std::vector<std::uint8_t> WithRunData(const std::vector<std::uint8_t> &encoded, const std::vector<std::uint8_t> &runs) {
    std::vector<std::uint8_t> bytes(encoded.begin(), encoded.begin() + pcx::kHeaderSize);
    bytes.insert(bytes.end(), runs.begin(), runs.end());
    bytes.insert(bytes.end(), encoded.end() - kPcxPaletteTail, encoded.end());
    return bytes;
}

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

// The example file of the bones format: a chain of three bones below the root, with limits and assignments.
BonesFileModel ArmChain() {
    BonesFileModel file;
    file.headerComments = {"arm test"};
    file.root.remark = "root";
    file.root.name = "Figure";
    BoneSection pelvis;
    pelvis.remark = "pelvis";
    pelvis.id = 1;
    pelvis.name = "Pelvis";
    pelvis.parent = 0;
    BoneSection upper;
    upper.remark = "upper arm";
    upper.id = 2;
    upper.name = "UpperArm";
    upper.parent = 1;
    upper.trans = SampleVec3{0, 0, 10};
    upper.rotMin = SampleVec3{-90, 0, 0};
    upper.rotMax = SampleVec3{90, 0, 0};
    upper.assign = {12, 13, 14, 15};
    BoneSection lower;
    lower.remark = "lower arm";
    lower.id = 3;
    lower.name = "LowerArm";
    lower.parent = 2;
    lower.trans = SampleVec3{0, 8, 0};
    lower.rot = SampleVec3{0, 0, 45};
    lower.scale = SampleVec3{1, 1, 1};
    lower.assign = {16, 17};
    file.bones = {pelvis, upper, lower};
    return file;
}

bool AddMd2(std::vector<FuzzSeed> &seeds, const char *name, const Md2Model &model) {
    std::vector<std::uint8_t> bytes;
    if (!SerializeMd2(model, Md2Limits::Enforce, bytes))
        return false;
    seeds.push_back({"md2", name, std::move(bytes)});
    return true;
}

bool AddBones(std::vector<FuzzSeed> &seeds, const char *name, const BonesFileModel &model) {
    std::string text;
    if (!FormatBonesFile(model, text))
        return false;
    seeds.push_back({"bones", name, std::vector<std::uint8_t>(text.begin(), text.end())});
    return true;
}

bool AddMd2Seeds(std::vector<FuzzSeed> &seeds) {
    std::vector<std::uint8_t> quad;
    if (!SerializeMd2(QuadModel(), Md2Limits::Enforce, quad) || !AddMd2(seeds, "crate.md2", BuildCrateModel()) ||
        !AddMd2(seeds, "points-no-triangles.md2", PointsModel()))
        return false;
    seeds.push_back({"md2", "quad-two-frames.md2", quad});
    // The frame size field is not used: records are always 40 + 4 x vertex count bytes.
    std::vector<std::uint8_t> frameSize = quad;
    PutI32(frameSize, kMd2FrameSizeOffset, 12345);
    seeds.push_back({"md2", "quad-odd-frame-size.md2", std::move(frameSize)});
    // One skin name more than the file holds: every later section slides and the reader must refuse.
    std::vector<std::uint8_t> moreSkins = quad;
    PutI32(moreSkins, kMd2SkinCountOffset, 2);
    seeds.push_back({"md2", "quad-skin-count-too-high.md2", std::move(moreSkins)});
    // The header alone, every count zero.
    std::vector<std::uint8_t> header(quad.begin(), quad.begin() + md2::kHeaderSize);
    for (std::size_t offset = kMd2SkinCountOffset; offset < md2::kHeaderSize; offset += 4)
        PutI32(header, offset, 0);
    seeds.push_back({"md2", "header-only.md2", std::move(header)});
    return true;
}

bool AddPcxSeeds(std::vector<FuzzSeed> &seeds) {
    std::vector<std::uint8_t> crate, small, odd;
    if (!EncodePcx(BuildCrateSkin(), crate) || !EncodePcx(TinyImage(8, 4), small) || !EncodePcx(TinyImage(101, 2), odd))
        return false;
    seeds.push_back({"pcx", "crate.pcx", crate});
    seeds.push_back({"pcx", "runs-8x4.pcx", small});
    seeds.push_back({"pcx", "odd-width-101x2.pcx", odd});
    // Runs across line ends, an empty run (0xC0), a run byte cut by the palette, data ending early.
    seeds.push_back({"pcx", "run-past-line-end.pcx", WithRunData(small, {0xCC, 0x05, 0xC0, 0x09, 0x11, 0xC9, 0xC8})});
    seeds.push_back({"pcx", "no-run-data.pcx", WithRunData(small, {})});
    seeds.push_back({"pcx", "version-6.pcx", Patched(small, kPcxVersionOffset, 6)});
    seeds.push_back({"pcx", "three-planes.pcx", Patched(small, kPcxPlanesOffset, 3)});
    seeds.push_back({"pcx", "no-planes.pcx", Patched(small, kPcxPlanesOffset, 0)});
    seeds.push_back({"pcx", "four-bits.pcx", Patched(small, kPcxBitsOffset, 4)});
    seeds.push_back({"pcx", "ymax-below-ymin.pcx", Patched(Patched(small, kPcxYMaxOffset, 0xFF), kPcxYMaxOffset + 1, 0xFF)});
    seeds.push_back({"pcx", "no-palette-marker.pcx", Patched(small, small.size() - kPcxPaletteTail, 0)});
    return true;
}

bool AddBonesSeeds(std::vector<FuzzSeed> &seeds) {
    return AddBones(seeds, "figure.bon", BuildFigureBones()) && AddBones(seeds, "arm-chain.bon", ArmChain());
}

} // namespace

std::int32_t BuildFuzzSeeds(std::vector<FuzzSeed> &out) {
    std::vector<FuzzSeed> seeds;
    if (!AddMd2Seeds(seeds) || !AddPcxSeeds(seeds) || !AddBonesSeeds(seeds))
        return 0;
    out.swap(seeds);
    return 1;
}
