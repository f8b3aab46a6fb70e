// The default extension goes onto a typed name that has none, and only there.
#include "fw/dialogs/DefaultExtension.h"

#include <gtest/gtest.h>

namespace {

// expected is the whole resulting path, not just the extension, so a case also proves that the
// folder part is untouched.
struct ExtensionCase {
    const char *name;
    const char *path;
    const char *defaultExtension;
    const char *expected;
};

class DefaultExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtensionTest, Applies) {
    EXPECT_EQ(fw::AppendDefaultExtension(GetParam().path, GetParam().defaultExtension), GetParam().expected);
}

// Only the last part of the path decides. The dot in v1.2 belongs to a folder, so that knight
// still gets .pcx, and the leading dot of .knight does not start an extension. The final dot of
// "knight." does count as one and blocks the default. The default may be given with or without its
// dot. An empty path has to stay empty, or a cancelled choice would turn into a file named .md2.
INSTANTIATE_TEST_SUITE_P(
    Names, DefaultExtensionTest,
    testing::Values(ExtensionCase{"BareName", "knight", "md2", "knight.md2"},
                    ExtensionCase{"BarePath", "/home/ann/knight", "md2", "/home/ann/knight.md2"},
                    ExtensionCase{"DotInFolderOnly", "/home/ann/v1.2/knight", "pcx", "/home/ann/v1.2/knight.pcx"},
                    ExtensionCase{"OwnExtensionKept", "/home/ann/knight.MD2", "md2", "/home/ann/knight.MD2"},
                    ExtensionCase{"OtherExtensionKept", "skin.bmp", "pcx", "skin.bmp"},
                    ExtensionCase{"TrailingDotKept", "knight.", "md2", "knight."},
                    ExtensionCase{"HiddenFileGetsIt", "/tmp/.knight", "md2", "/tmp/.knight.md2"},
                    ExtensionCase{"DottedExtensionGiven", "knight", ".md2", "knight.md2"},
                    ExtensionCase{"CancelStaysEmpty", "", "md2", ""},
                    ExtensionCase{"NoDefaultExtension", "knight", "", "knight"},
                    ExtensionCase{"FolderUnchanged", "/home/ann/", "md2", "/home/ann/"},
                    ExtensionCase{"DotFolderUnchanged", "/home/ann/..", "md2", "/home/ann/.."}),
    [](const testing::TestParamInfo<ExtensionCase> &info) { return std::string(info.param.name); });

} // namespace
