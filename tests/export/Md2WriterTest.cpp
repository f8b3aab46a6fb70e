// The MD2 writer: read back by our reader, header and offsets, GL commands, normals, limits.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "Md2FileView.h"
#include "export/Md2Limits.h"
#include "export/Md2Normals.h"
#include "export/Md2Writer.h"
#include "mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

using namespace exporttest;

namespace {

// A refused model is reported through EXPECT, because ASSERT can't be used in a function that
// returns a value. The test then goes on with whatever bytes came back, so most callers assert the
// decoded view's ok flag before they look at its contents.
std::vector<std::uint8_t> Encoded(const Md2ExportModel &model, Md2BoxMode box = Md2BoxMode::PerFrame) {
    std::vector<std::uint8_t> bytes;
    const Md2ExportCheck check = EncodeMd2(model, box, bytes);
    EXPECT_TRUE(check.Ok()) << check.message;
    return bytes;
}

// One model and box mode to put through every round-trip test; name becomes the test's suffix.
struct WriterCase {
    const char *name;
    Md2ExportModel model;
    Md2BoxMode box;
};

class Md2WriterRoundTrip : public ::testing::TestWithParam<WriterCase> {};

// The same bytes are decoded twice. CMesh shows that the program's own reader accepts them, while
// the file view supplies the stored frames. Positions are stored as one byte per axis, so they are
// compared within a tolerance, whereas triangles, texels and frame names must match exactly.
TEST_P(Md2WriterRoundTrip, ReaderGivesBackTrianglesTexelsAndFramesWithinTheStep) {
    const WriterCase &c = GetParam();
    const std::vector<std::uint8_t> bytes = Encoded(c.model, c.box);
    const Md2FileView file(bytes);
    ASSERT_TRUE(file.ok);
    CMesh mesh;
    ASSERT_EQ(mesh.LoadFromMemory(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(mesh.vertexCount, c.model.vertexCount);
    EXPECT_TRUE(SameTriangles(mesh, c.model.triangles));
    EXPECT_TRUE(WithinStep(mesh, file, c.model));
    for (std::size_t f = 0; f < file.frames.size(); ++f)
        EXPECT_EQ(file.frames[f].name, c.model.frames[f].name);
}

TEST_P(Md2WriterRoundTrip, HeaderCountsAndOffsetsDescribeTheFileExactly) {
    const WriterCase &c = GetParam();
    const std::vector<std::uint8_t> bytes = Encoded(c.model, c.box);
    const Md2FileView file(bytes);
    ASSERT_TRUE(file.ok);
    const FileHeader &h = file.header;
    EXPECT_EQ(std::string(h.identifier, 4), "IDP2");
    EXPECT_EQ(h.version, 8);
    EXPECT_EQ(h.skinWidth, c.model.skinWidth);
    EXPECT_EQ(h.skinHeight, c.model.skinHeight);
    // A frame is 24 bytes of scale and translate, a 16-byte name and 4 bytes per vertex (three
    // coordinates and a normal index). The octahedron's 6 vertices give 40 + 24 = 64.
    EXPECT_EQ(h.frameSize, 40 + 4 * c.model.vertexCount);
    EXPECT_EQ(h.skinCount, static_cast<std::int32_t>(c.model.skins.size()));
    EXPECT_EQ(h.vertexCount, c.model.vertexCount);
    EXPECT_EQ(h.triangleCount, static_cast<std::int32_t>(c.model.triangles.size()));
    EXPECT_EQ(h.frameCount, static_cast<std::int32_t>(c.model.frames.size()));
    // Sections back to back in header order, the end offset the file's size.
    EXPECT_EQ(h.skinsAt, 68);
    // Each offset is worked out from the stored one before it plus that section's size: 64 bytes
    // per skin name, 4 per texture coordinate (two 16-bit values) and 12 per triangle (six 16-bit
    // indices). The octahedron's 8 triangles therefore take 96 bytes.
    EXPECT_EQ(h.texCoordsAt, h.skinsAt + 64 * h.skinCount);
    EXPECT_EQ(h.trianglesAt, h.texCoordsAt + 4 * h.texCoordCount);
    EXPECT_EQ(h.framesAt, h.trianglesAt + 12 * h.triangleCount);
    EXPECT_EQ(h.glCommandsAt, h.framesAt + h.frameSize * h.frameCount);
    // The GL command count is in 4-byte words, not in strips and fans, hence the factor of 4.
    EXPECT_EQ(h.end, h.glCommandsAt + 4 * h.glCommandCount);
    EXPECT_EQ(h.end, static_cast<std::int32_t>(bytes.size()));
    EXPECT_TRUE(file.glListClosed);
    for (bool nul : file.textFieldsEndInNul)
        EXPECT_TRUE(nul);
}

// The set of distinct texels in the model gives the expected length of the stored list. The corner
// checks further down then tie every index to its texel, so a list of the right length with wrong
// contents fails too.
TEST_P(Md2WriterRoundTrip, TexCoordsAreSharedByValueAndTrianglesKeepTheFilesWinding) {
    const WriterCase &c = GetParam();
    const Md2FileView file(Encoded(c.model, c.box));
    ASSERT_TRUE(file.ok);
    std::set<std::pair<std::int32_t, std::int32_t>> texels;
    for (const MeshTriangle &t : c.model.triangles)
        for (const MeshTexel &texel : t.texel)
            texels.insert({texel.s, texel.t});
    EXPECT_EQ(file.texCoords.size(), texels.size());
    std::set<std::pair<std::int32_t, std::int32_t>> stored;
    for (const auto &st : file.texCoords)
        stored.insert({st[0], st[1]});
    EXPECT_EQ(stored.size(), file.texCoords.size()) << "a texel stored twice";
    // File corner k is the mesh's corner 2 - k: the reader's reversal undone.
    for (std::size_t n = 0; n < c.model.triangles.size(); ++n) {
        for (int k = 0; k < 3; ++k) {
            // Vertex and texel have to be reversed together. A mesh triangle with vertices 0, 2, 3
            // is stored as 3, 2, 0, and each texel stays with its vertex; reversing only one of
            // them would put the wrong part of the skin on a corner.
            const MeshTriangle &t = c.model.triangles[n];
            EXPECT_EQ(file.triangles[n].vertex[k], t.vertex[2 - k]);
            const auto &st = file.texCoords[file.triangles[n].texCoord[k]];
            EXPECT_EQ(st[0], t.texel[2 - k].s);
            EXPECT_EQ(st[1], t.texel[2 - k].t);
        }
    }
}

// A triangle as (vertex, s, t) per corner in the file's winding, turned so that its smallest
// corner comes first: the same triangle however a strip or fan starts it.
using Corner = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
using Drawn = std::array<Corner, 3>;

// Rotating keeps the cyclic order, which sorting would lose. Vertices 5, 1, 3 become 1, 3, 5, but
// the reversed triangle 5, 3, 1 becomes 1, 5, 3, so a flipped winding still counts as a different
// triangle. The smallest corner must occur once for the starting point to be definite.
Drawn Turned(Drawn d) {
    const auto smallest = std::min_element(d.begin(), d.end()) - d.begin();
    std::rotate(d.begin(), d.begin() + smallest, d.end());
    return d;
}

// The triangle list and the GL commands describe the same surface in two ways, and this test
// expands the commands back into single triangles to compare them. Multisets ignore the drawing
// order but keep the counts, so a triangle drawn twice fails just as a missing one does.
TEST_P(Md2WriterRoundTrip, GlCommandsDrawExactlyTheTrianglesWithTheirTexels) {
    const WriterCase &c = GetParam();
    const Md2FileView file(Encoded(c.model, c.box));
    ASSERT_TRUE(file.ok);
    std::multiset<Drawn> expected, drawn;
    for (const FileTriangle &t : file.triangles) {
        Drawn d;
        for (int k = 0; k < 3; ++k)
            d[k] = {t.vertex[k], file.texCoords[t.texCoord[k]][0], file.texCoords[t.texCoord[k]][1]};
        expected.insert(Turned(d));
    }
    // Turns a GL corner back into the form used for the triangle list. On a skin 64 wide, texel 16
    // is stored as 0.25 and comes back as 16.
    const auto corner = [&](const GlCorner &g) {
        // Stored as fractions of the skin; back to pixels they must be whole and exact.
        const float s = g.s * file.header.skinWidth, t = g.t * file.header.skinHeight;
        EXPECT_EQ(s, std::round(s));
        EXPECT_EQ(t, std::round(t));
        return Corner{g.vertex, static_cast<std::int32_t>(std::lround(s)), static_cast<std::int32_t>(std::lround(t))};
    };
    for (const GlCommand &command : file.glCommands) {
        ASSERT_GE(command.corners.size(), 3u);
        // A command of n corners draws n - 2 triangles. Writing the bound as k + 2 < size avoids
        // subtracting from an unsigned size.
        for (std::size_t k = 0; k + 2 < command.corners.size(); ++k) {
            // In a fan, corner 0 belongs to every triangle. In a strip each triangle reuses the
            // previous two corners, which flips the winding every time, so odd triangles swap
            // their first two: corners 0 to 4 give (0,1,2), (2,1,3), (2,3,4).
            Drawn d;
            if (command.fan)
                d = {corner(command.corners[0]), corner(command.corners[k + 1]), corner(command.corners[k + 2])};
            else if (k % 2 == 0)
                d = {corner(command.corners[k]), corner(command.corners[k + 1]), corner(command.corners[k + 2])};
            else
                d = {corner(command.corners[k + 1]), corner(command.corners[k]), corner(command.corners[k + 2])};
            // Turned is needed here because a strip or fan may start a triangle at a different
            // corner than the triangle list does.
            drawn.insert(Turned(d));
        }
    }
    EXPECT_EQ(drawn, expected);
}

// Six models go through each of the four tests above. GoogleTest accepts only letters, digits and
// underscores in a suffix and needs each to be unique, so a new case's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Models, Md2WriterRoundTrip,
                         ::testing::Values(WriterCase{"octahedron", Octahedron(1), Md2BoxMode::PerFrame},
                                           WriterCase{"octahedron_frames", Octahedron(5), Md2BoxMode::PerFrame},
                                           WriterCase{"octahedron_one_box", Octahedron(5), Md2BoxMode::OneForAll},
                                           WriterCase{"sheet", Sheet(6, 9, 3), Md2BoxMode::PerFrame},
                                           WriterCase{"sheet_one_box", Sheet(6, 9, 3), Md2BoxMode::OneForAll},
                                           WriterCase{"flat_line", Sheet(2, 2, 1), Md2BoxMode::PerFrame}),
                         [](const ::testing::TestParamInfo<WriterCase> &info) { return std::string(info.param.name); });

// The model is encoded in both box modes. A stored byte becomes a position as byte * scale +
// translate, so a shared box means equal scale and translate in all frames, while a box of its own
// lets a frame use the full byte range.
TEST(Md2Writer, OneBoxGivesEveryFrameTheSameScaleAndTranslatePerFrameFitsEach) {
    const Md2ExportModel model = Octahedron(4);
    const Md2FileView shared(Encoded(model, Md2BoxMode::OneForAll));
    const Md2FileView own(Encoded(model, Md2BoxMode::PerFrame));
    ASSERT_TRUE(shared.ok && own.ok);
    for (const FileFrame &frame : shared.frames) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(frame.scale[axis], shared.frames[0].scale[axis]);
            EXPECT_EQ(frame.translate[axis], shared.frames[0].translate[axis]);
        }
    }
    // Each own box spans 0..255 on every axis that has an extent.
    for (const FileFrame &frame : own.frames) {
        for (int axis = 0; axis < 3; ++axis) {
            // The starting values are the wrong way round on purpose, so that the first vertex
            // replaces both.
            std::uint8_t low = 255, high = 0;
            for (const auto &v : frame.vertices) {
                low = std::min(low, v[axis]);
                high = std::max(high, v[axis]);
            }
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, 255);
        }
    }
    // Shows that the modes really differ for this model. If every frame had the same extent, the
    // shared-box loop would pass in either mode.
    EXPECT_NE(shared.frames[1].translate[0], own.frames[1].translate[0]);
}

TEST(Md2Writer, SkinNamesAreStoredNulPaddedInOrder) {
    Md2ExportModel model = Octahedron(1);
    // A name of 63 bytes is the longest that leaves room for the closing NUL in the 64-byte field.
    model.skins = {"players/male/grunt.pcx", std::string(63, 'x')};
    const Md2FileView file(Encoded(model));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.skins, model.skins);
}

// One command per triangle would still pass the drawing test, so the length of the strips is
// checked separately: on average a command has to cover more than four triangles.
TEST(Md2Writer, SheetStripsAreLongerThanSingleTriangles) {
    const Md2ExportModel model = Sheet(8, 12, 1);
    const Md2FileView file(Encoded(model));
    ASSERT_TRUE(file.ok);
    EXPECT_LT(file.glCommands.size(), model.triangles.size() / 4);
}

TEST(Md2Normals, TableHoldsTheFormats162UnitDirectionsEachNearestToItself) {
    std::set<std::tuple<float, float, float>> seen;
    for (std::int32_t i = 0; i < 162; ++i) {
        const Vector3 &n = Md2Normal(i);
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-5f) << i;
        seen.insert({n.x, n.y, n.z});
        // Looking up an entry's own direction must return its own index. This also fails if two
        // entries are equal, since only one index can be returned for both.
        EXPECT_EQ(NearestMd2Normal(n), i);
        EXPECT_EQ(NearestMd2Normal({n.x * 7.0f, n.y * 7.0f, n.z * 7.0f}), i) << "length must not matter";
    }
    EXPECT_EQ(seen.size(), 162u);
    // Documented entries: the first, the +z axis at 5 and the last.
    EXPECT_EQ(Md2Normal(5).z, 1.0f);
    EXPECT_EQ(Md2Normal(0).x, -0.525731f);
    EXPECT_EQ(Md2Normal(161).z, -0.425325f);
}

TEST(Md2Normals, TheCellLookupAgreesWithTheFullSearchEverywhere) {
    // Directions on a fine grid over every cube face (cell borders, edges and corners included),
    // off-unit lengths, and the table's own entries nudged.
    std::int32_t compared = 0;
    // face / 2 chooses the axis held at w and face % 2 its sign, so face 3 is the side where y is
    // -1. u and v run from -1 to 1 in steps of 1/48, with both ends included.
    for (int face = 0; face < 6; ++face) {
        for (int i = 0; i <= 96; ++i) {
            for (int j = 0; j <= 96; ++j) {
                const float u = -1.0f + i / 48.0f, v = -1.0f + j / 48.0f, w = face % 2 ? -1.0f : 1.0f;
                const Vector3 d = face / 2 == 0   ? Vector3{w, u, v}
                                  : face / 2 == 1 ? Vector3{u, w, v}
                                                  : Vector3{u, v, w};
                const Vector3 scaled = {d.x * 0.3f, d.y * 0.3f, d.z * 0.3f};
                // ASSERT stops at the first disagreement; with EXPECT a broken lookup could report
                // thousands.
                ASSERT_EQ(NearestMd2Normal(d), NearestMd2NormalBySearch(d)) << d.x << " " << d.y << " " << d.z;
                ASSERT_EQ(NearestMd2Normal(scaled), NearestMd2NormalBySearch(scaled));
                ++compared;
            }
        }
    }
    // These directions lie slightly off each entry and are no longer of unit length.
    for (std::int32_t n = 0; n < 162; ++n) {
        const Vector3 &e = Md2Normal(n);
        for (const Vector3 nudge : {Vector3{0.05f, 0, 0}, Vector3{0, -0.05f, 0.02f}, Vector3{-0.03f, 0.03f, -0.04f}}) {
            const Vector3 d = {e.x + nudge.x, e.y + nudge.y, e.z + nudge.z};
            ASSERT_EQ(NearestMd2Normal(d), NearestMd2NormalBySearch(d));
        }
    }
    // The grid makes 6 * 97 * 97 = 56,454 comparisons. The lower bound catches a change that thins
    // it out until it proves little.
    EXPECT_GT(compared, 50000);
    // No direction at all, or one that is no number: entry 0; an overflowed one as the search says.
    for (const Vector3 d : {Vector3{0, 0, 0}, Vector3{NAN, 1, 0}})
        EXPECT_EQ(NearestMd2Normal(d), 0);
    EXPECT_EQ(NearestMd2Normal({1, INFINITY, 0}), NearestMd2NormalBySearch({1, INFINITY, 0}));
}

TEST(Md2Normals, EachVertexOfAClosedShapeGetsTheEntryNearestItsOutwardNormal) {
    // On the octahedron every vertex's smoothed normal points along its own axis.
    const Md2ExportModel model = Octahedron(1);
    const Md2FileView file(Encoded(model));
    ASSERT_TRUE(file.ok);
    for (std::int32_t i = 0; i < model.vertexCount; ++i) {
        const Vector3 &v = model.frames[0].vertices[i];
        // The octahedron is centred on the origin, so a vertex's position doubles as its outward
        // direction; the lookup does not depend on length.
        EXPECT_EQ(file.frames[0].vertices[i][3], NearestMd2Normal(v)) << "vertex " << i;
        const Vector3 &n = Md2Normal(file.frames[0].vertices[i][3]);
        // The dot product with a unit normal is the vertex's distance along that normal. It would
        // be negative if the normal pointed inwards, so this catches reversed winding in the
        // normal calculation without relying on the lookup.
        EXPECT_GT(n.x * v.x + n.y * v.y + n.z * v.z, 9.9f) << "vertex " << i << " points inwards";
    }
}

// One model past (or at) one limit; refused ones give exactly this error and message, no bytes.
struct LimitCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table can't capture anything. The model is
    // built only when its test runs.
    Md2ExportModel (*make)();
    Md2ExportError error;
    const char *message;
};

// Resizes the frame together with the count, so the frame-length check is not what refuses the
// model. The added vertices all share one position and belong to no triangle. A count below 6
// would remove vertices the triangles use.
Md2ExportModel WithVertices(std::int32_t count) {
    Md2ExportModel model = Octahedron(1);
    model.vertexCount = count;
    model.frames[0].vertices.resize(static_cast<std::size_t>(count), Vector3{1, 2, 3});
    return model;
}

// Fills up with copies of the first triangle, so vertices and texels stay valid and only the count
// grows.
Md2ExportModel WithTriangles(std::size_t count) {
    Md2ExportModel model = Octahedron(1);
    model.triangles.resize(count, model.triangles[0]);
    return model;
}

// A count of 0 gives a model without frames, which the no_frames case uses.
Md2ExportModel WithFrames(std::int32_t count) {
    Md2ExportModel model = Octahedron(count);
    return model;
}

// All the names are equal, so the case at the limit also shows that repeated names are accepted
// and counted one by one.
Md2ExportModel WithSkins(std::size_t count, std::size_t length) {
    Md2ExportModel model = Octahedron(1);
    model.skins.assign(count, std::string(length, 's'));
    return model;
}

// Builds triangles whose corners run through the given number of different texels, 256 to a row:
// number 300 becomes (44, 1). If the number is no multiple of 3, the last triangle repeats the
// final texel. 3 * 4096 gives 4,096 triangles without repeats, their t reaching 47.
Md2ExportModel WithTexels(std::int32_t distinct) {
    Md2ExportModel model = Octahedron(1);
    model.triangles.clear();
    const auto texel = [distinct](std::int32_t i) {
        const std::int32_t n = std::min(i, distinct - 1);
        return MeshTexel{n % 256, n / 256};
    };
    for (std::int32_t i = 0; i < distinct; i += 3)
        model.triangles.push_back({{0, 2, 3}, {texel(i), texel(i + 1), texel(i + 2)}});
    return model;
}

// Each refused model breaks one rule and is otherwise valid, so its message can come only from
// that rule. Vertex, triangle, frame and skin counts come in pairs, the largest accepted and one
// more, so a limit off by one in either direction fails.
const LimitCase kLimitCases[] = {
    {"vertices_at_limit", [] { return WithVertices(2048); }, Md2ExportError::None, ""},
    {"vertices_past_limit", [] { return WithVertices(2049); }, Md2ExportError::TooManyVertices,
     "The model has 2,049 vertices; an MD2 file holds at most 2,048."},
    {"triangles_at_limit", [] { return WithTriangles(4096); }, Md2ExportError::None, ""},
    {"triangles_past_limit", [] { return WithTriangles(4097); }, Md2ExportError::TooManyTriangles,
     "The model has 4,097 triangles; an MD2 file holds at most 4,096."},
    {"frames_at_limit", [] { return WithFrames(512); }, Md2ExportError::None, ""},
    {"frames_past_limit", [] { return WithFrames(513); }, Md2ExportError::TooManyFrames,
     "The animation has 513 frames; an MD2 file holds at most 512."},
    {"no_frames", [] { return WithFrames(0); }, Md2ExportError::NoFrames, "There is no frame to export."},
    {"skins_at_limit", [] { return WithSkins(32, 8); }, Md2ExportError::None, ""},
    {"skins_past_limit", [] { return WithSkins(33, 8); }, Md2ExportError::TooManySkins,
     "The model has 33 skins; an MD2 file holds at most 32."},
    {"skin_name_past_limit", [] { return WithSkins(1, 64); }, Md2ExportError::SkinNameTooLong,
     "The skin name \"ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss\" is 64 bytes long; an MD2 "
     "skin name holds at most 63."},
    // As many different texture coordinates as the triangle limit allows.
    {"texcoords_all_different", [] { return WithTexels(3 * 4096); }, Md2ExportError::None, ""},
    {"texel_past_int16",
     [] {
         Md2ExportModel model = Octahedron(1);
         // Texture coordinates are stored as signed 16-bit values, where 40,000 would wrap round
         // to -25,536.
         model.triangles[2].texel[1] = {40000, 3};
         return model;
     },
     Md2ExportError::TexCoordOutOfRange,
     "The texture coordinate (40,000, 3) lies outside what an MD2 file stores (-32,768 to 32,767)."},
    {"vertex_index_past_count",
     [] {
         Md2ExportModel model = Octahedron(1);
         // Valid indices are 0 to 5, so 6 is the first one past the end.
         model.triangles[3].vertex[2] = 6;
         return model;
     },
     Md2ExportError::VertexIndexOutOfRange, "Triangle 3 names vertex 6, which the model does not have."},
    {"frame_short_of_vertices",
     [] {
         Md2ExportModel model = Octahedron(2);
         // vertexCount stays at 6, so the second frame alone disagrees with it.
         model.frames[1].vertices.pop_back();
         return model;
     },
     Md2ExportError::FrameVertexCount, "The frame \"frame2\" has 5 vertices where the model has 6."},
    {"frame_name_of_16_bytes",
     [] {
         Md2ExportModel model = Octahedron(1);
         // Sixteen letters fill the whole name field and leave no room for the closing NUL.
         model.frames[0].name = "sixteen_letters_";
         return model;
     },
     Md2ExportError::FrameNameTooLong, "The frame name \"sixteen_letters_\" is longer than 15 bytes."},
    {"frame_name_of_15_bytes",
     [] {
         Md2ExportModel model = Octahedron(1);
         model.frames[0].name = "fifteen_letters";
         return model;
     },
     Md2ExportError::None, ""},
    {"vertex_not_finite",
     [] {
         Md2ExportModel model = Octahedron(1);
         // One bad component is enough to refuse the vertex. The message counts vertices from 0,
         // while the frame is given by its name.
         model.frames[0].vertices[4].y = NAN;
         return model;
     },
     Md2ExportError::NonFiniteVertex, "Vertex 4 of the frame \"frame1\" is not a finite position."},
};

class Md2WriterLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Md2WriterLimits, RefusesPastEachLimitWithItsMessageAndNoBytes) {
    const LimitCase &c = GetParam();
    const Md2ExportModel model = c.make();
    // The buffer starts with contents, so finding it empty after a refusal proves that EncodeMd2
    // cleared it and did not merely leave it alone.
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    const Md2ExportCheck check = EncodeMd2(model, Md2BoxMode::PerFrame, bytes);
    EXPECT_EQ(check.error, c.error);
    EXPECT_EQ(check.message, c.message);
    if (c.error != Md2ExportError::None) {
        EXPECT_TRUE(bytes.empty());
        return;
    }
    // At the limit the file is made and read back.
    CMesh mesh;
    // The reader has to accept the same limits as the writer, or the largest files could be
    // exported but not opened again.
    EXPECT_EQ(mesh.LoadFromMemory(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(mesh.frameCount, static_cast<std::int32_t>(model.frames.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Md2WriterLimits, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

struct SkinCase {
    std::int32_t width, height;
    std::vector<std::string> warnings;
};

// 640 and 480 themselves are still accepted and one pixel more is not. Width and height are judged
// independently, so a 1,024 x 1,024 skin gets both warnings. Whole lists are compared, which fixes
// their order too: height first, then width.
TEST(Md2SkinWarnings, TallOrWidePcxSkinsAreNamedEachInItsOwnWords) {
    const SkinCase cases[] = {
        {640, 480, {}},
        {256, 256, {}},
        {641, 480, {"The skin is 641 pixels wide; Quake II's own renderer refuses PCX skins wider than 640."}},
        {640, 481, {"The skin is 481 pixels tall; Quake II's own renderer refuses skins taller than 480."}},
        {1024,
         1024,
         {"The skin is 1,024 pixels tall; Quake II's own renderer refuses skins taller than 480.",
          "The skin is 1,024 pixels wide; Quake II's own renderer refuses PCX skins wider than 640."}},
    };
    for (const SkinCase &c : cases)
        EXPECT_EQ(Md2SkinWarnings(c.width, c.height), c.warnings) << c.width << " x " << c.height;
}

} // namespace
