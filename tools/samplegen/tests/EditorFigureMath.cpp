// Matrices as OpenGL's translate and rotate calls build them, in double precision.
#include "EditorFigureMath.h"

#include <cmath>
#include <map>

namespace {

using Matrix = std::array<double, 16>;
constexpr double kPi = 3.14159265358979323846;

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Matrices are column-major, so the element at a row and column sits at column * 4 + row. The
// product applies b to a point first and a second, which is why a chain of Multiply calls reads in
// the same order as a series of OpenGL calls.
Matrix Multiply(const Matrix &a, const Matrix &b) {
    // The braces zero the array; the loops below add into it.
    Matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

Matrix Translation(double x, double y, double z) {
    Matrix m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The rotation of glRotate about a unit axis, by the right-hand rule.
Matrix Rotation(double degrees, double x, double y, double z) {
    // The axis must have length 1, or the matrix also stretches. A turn of 90 degrees about x
    // gives c = 0, s = 1, t = 1, and takes (0, 1, 0) to (0, 0, 1).
    const double c = std::cos(degrees * kPi / 180.0), s = std::sin(degrees * kPi / 180.0), t = 1.0 - c;
    return {x * x * t + c,
            y * x * t + z * s,
            x * z * t - y * s,
            0,
            x * y * t - z * s,
            y * y * t + c,
            y * z * t + x * s,
            0,
            x * z * t + y * s,
            y * z * t - x * s,
            z * z * t + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix Scaling(const Triple &s) {
    Matrix m = Identity();
    m[0] = s[0];
    m[5] = s[1];
    m[10] = s[2];
    return m;
}

// Treats p as having a fourth component of 1 and skips the bottom row, which holds as long as that
// row is 0 0 0 1, as it is in the matrices built above and in their products.
Point Apply(const Matrix &m, const Point &p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

} // namespace

// A point is turned about x, then y, then z, and moved last; the angles are degrees. With trans
// (1, 0, 0) and rot (0, 0, 90), the point (1, 0, 0) turns to (0, 1, 0) and lands on (1, 1, 0).
EditorFigureMath::Matrix EditorFigureMath::Local(const Triple &trans, const Triple &rot) {
    Matrix m = Translation(trans[0], trans[1], trans[2]);
    m = Multiply(m, Rotation(rot[2], 0, 0, 1));
    m = Multiply(m, Rotation(rot[1], 0, 1, 0));
    return Multiply(m, Rotation(rot[0], 1, 0, 0));
}

bool EditorFigureMath::Load(const BonesTestFile &file, std::int32_t vertexCount, std::string &error) {
    if (file.sections.size() < 2) {
        error = "no bone below the root";
        return false;
    }
    const BonesTestSection &root = file.sections.front();
    rootTrans = root.trans.value_or(Triple{});
    rootRot = root.rot.value_or(Triple{});
    // Maps a file's bone id to its index in bones. The root gets -1, the value at which the walks
    // up the parents stop.
    std::map<std::int32_t, std::int32_t> indexOfId{{root.id.value_or(0), -1}};
    bones.clear();
    for (std::size_t i = 1; i < file.sections.size(); ++i) {
        const BonesTestSection &section = file.sections[i];
        Bone bone;
        bone.name = section.name.value_or("");
        bone.id = section.id.value_or(0);
        // A parent must come earlier in the file, so a parent's index is smaller than its child's
        // and the walks upwards must end.
        if (!section.parent || indexOfId.count(*section.parent) == 0) {
            error = "bone " + bone.name + " hangs from no earlier bone";
            return false;
        }
        bone.parent = indexOfId[*section.parent];
        bone.trans = section.trans.value_or(Triple{});
        bone.rot = section.rot.value_or(Triple{});
        bone.scale = section.scale.value_or(Triple{1, 1, 1});
        // Only the first bone finds the list empty, so it starts out holding all vertices and
        // later bones start with none.
        bone.weights.assign(static_cast<std::size_t>(vertexCount), bones.empty() ? 1.0 : 0.0);
        // Must run before the push_back, while the size still equals the new bone's index.
        indexOfId[bone.id] = static_cast<std::int32_t>(bones.size());
        bones.push_back(bone);
        for (std::int32_t v : section.assign) {
            if (v < 0 || v >= vertexCount) {
                error = "ASSIGN index " + std::to_string(v) + " outside the mesh";
                return false;
            }
            // The order matters for the first bone: there both lines write the same weight and 0
            // remains, so a vertex listed in its own section is taken from it.
            bones.back().weights[static_cast<std::size_t>(v)] = 1.0;
            bones.front().weights[static_cast<std::size_t>(v)] = 0.0;
        }
    }
    return true;
}

// A bone counts as part of its own subtree, since the walk starts at the bone itself.
bool EditorFigureMath::InSubtree(std::size_t bone, std::size_t ancestor) const {
    for (std::int32_t at = static_cast<std::int32_t>(bone); at >= 0; at = bones[static_cast<std::size_t>(at)].parent)
        if (static_cast<std::size_t>(at) == ancestor)
            return true;
    return false;
}

// Collects the bones from the root downwards by inserting each parent in front. Scale is left out,
// so a bone's scale does not reach its children.
EditorFigureMath::Matrix EditorFigureMath::PathMatrix(std::size_t bone) const {
    std::vector<std::size_t> path;
    for (std::int32_t at = static_cast<std::int32_t>(bone); at >= 0; at = bones[static_cast<std::size_t>(at)].parent)
        path.insert(path.begin(), static_cast<std::size_t>(at));
    Matrix m = Identity();
    for (std::size_t at : path)
        m = Multiply(m, Local(bones[at].trans, bones[at].rot));
    return m;
}

std::vector<Point> EditorFigureMath::DeformedMesh(const std::vector<std::array<float, 3>> &frame) const {
    // The bone matrices are the mesh's own axes below the root: no turn, no placement.
    std::vector<Matrix> matrices;
    for (std::size_t b = 0; b < bones.size(); ++b)
        matrices.push_back(Multiply(PathMatrix(b), Scaling(bones[b].scale)));
    std::vector<Point> deformed;
    for (std::size_t v = 0; v < frame.size(); ++v) {
        const Point rest{frame[v][0], frame[v][1], frame[v][2]};
        Point out = rest;
        for (std::size_t b = 0; b < bones.size(); ++b) {
            const double w = bones[b].weights[v];
            if (w <= 0.0)
                continue;
            // Takes off the bone's own trans only. For a bone directly below the root with trans
            // (0, 0, 5) and a z turn of 90 degrees, the vertex (1, 0, 5) becomes (1, 0, 0) here
            // and (0, 1, 5) after Apply.
            const Point local{rest[0] - bones[b].trans[0], rest[1] - bones[b].trans[1], rest[2] - bones[b].trans[2]};
            const Point moved = Apply(matrices[b], local);
            // Each bone adds its shift measured from rest, not from out, so the order of the bones
            // does not matter.
            for (std::size_t k = 0; k < 3; ++k)
                out[k] += w * (moved[k] - rest[k]);
        }
        deformed.push_back(out);
    }
    return deformed;
}

std::vector<Point> EditorFigureMath::DrawnMesh(const std::vector<std::array<float, 3>> &frame) const {
    const Matrix place = Local(rootTrans, rootRot);
    std::vector<Point> drawn;
    for (const Point &p : DeformedMesh(frame))
        drawn.push_back(Apply(place, p));
    return drawn;
}

// The bone's own turn leaves its origin where it is; only its trans and its ancestors move it.
Point EditorFigureMath::DrawnBone(std::size_t bone) const {
    return Apply(Multiply(Local(rootTrans, rootRot), PathMatrix(bone)), Point{0, 0, 0});
}
