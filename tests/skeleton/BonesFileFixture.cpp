// Temporary bones files and one-line tree descriptions for the skeleton tests.
#include "BonesFileFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

namespace bonestest {

namespace {

// The files this test program wrote, removed as it ends.
class WrittenFiles {
public:
    ~WrittenFiles() {
        for (const std::string &path : paths)
            std::remove(path.c_str());
    }
    std::vector<std::string> paths;
};

WrittenFiles &Written() {
    static WrittenFiles files;
    return files;
}

} // namespace

std::string WriteTempFile(const std::string &text) {
    static int serial = 0;
    const std::string path =
        testing::TempDir() + "bones_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".bon";
    Written().paths.push_back(path);
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

namespace {

std::string DescribeWeights(const CBone &bone) {
    if (!bone.HasWeights())
        return "w-";
    std::string out = "w{";
    const int count = static_cast<int>(bone.weights.size());
    bool first = true;
    for (int i = 0; i < count;) {
        if (bone.weights[static_cast<std::size_t>(i)] != 1.0f) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < count && bone.weights[static_cast<std::size_t>(end + 1)] == 1.0f)
            ++end;
        out += (first ? "" : ",") + std::to_string(i);
        if (end > i)
            out += "-" + std::to_string(end);
        first = false;
        i = end + 1;
    }
    return out + "}";
}

} // namespace

std::string DescribeTree(const CBone *bone) {
    std::string out;
    for (; bone; bone = bone->sibling) {
        if (!out.empty())
            out += ", ";
        out += bone->name + "#" + std::to_string(bone->id) + " " + DescribeWeights(*bone);
        if (bone->child)
            out += " [" + DescribeTree(bone->child) + "]";
    }
    return out;
}

} // namespace bonestest
