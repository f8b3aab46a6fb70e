// Numbers read back from the program's settings within their range, and where the settings go before the application
// object exists.
#include "fw/docview/SettingsStore.h"
#include "OwnSettingsFolder.h"
#include "fw/docview/WinApp.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <limits>

namespace {

// Checks that fw::BoundedSetting returns a stored value only if it reads as a number within the
// range, and otherwise the fallback, for int and double alike. Both parameterized tests get their
// settings from GroupHolding, which empties one group and stores at most one value in it. The last
// test writes through fw::OpenProgramSettings with no application object and reads the value back
// with one.
constexpr const char *kGroup = "BoundedSettingTest";
constexpr const char *kKey = "Value";

// A fresh group holding stored under kKey, or nothing when stored is invalid.
std::unique_ptr<QSettings> GroupHolding(const QVariant &stored) {
    // Called before the settings are opened, because the folder has to be settled by then.
    testsupport::UseOwnSettingsFolder();
    std::unique_ptr<QSettings> settings = fw::OpenSettings("", "SettingsStoreTest", kGroup);
    // An empty key removes everything in the current group, so a value from the previous case
    // cannot leak into this one.
    settings->remove(QString());
    if (stored.isValid())
        settings->setValue(kKey, stored);
    return settings;
}

// An invalid QVariant in stored means that the key is missing altogether, which differs from the
// stored empty text of the Empty case.
struct IntCase {
    const char *name;
    QVariant stored;
    int expected; // read with the range 16..8192 and the fallback 640
};

class BoundedIntSetting : public ::testing::TestWithParam<IntCase> {};

TEST_P(BoundedIntSetting, KeptWhenANumberInRangeElseTheFallback) {
    const std::unique_ptr<QSettings> settings = GroupHolding(GetParam().stored);
    EXPECT_EQ(fw::BoundedSetting(*settings, kKey, 16, 8192, 640), GetParam().expected);
}

// Both bounds belong to the range: 16 and 8192 are kept, while 15 and 8193 give 640 and are not
// clamped to the nearer bound. The text "320" counts as a number, but "320.5" is not cut down to
// 320. PastInt stores 1099511627776, more than a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(Values, BoundedIntSetting,
                         ::testing::Values(IntCase{"Missing", QVariant(), 640}, IntCase{"InRange", 1024, 1024},
                                           IntCase{"Low", 16, 16}, IntCase{"High", 8192, 8192},
                                           IntCase{"BelowLow", 15, 640}, IntCase{"AboveHigh", 8193, 640},
                                           IntCase{"Negative", -1024, 640}, IntCase{"NumberText", "320", 320},
                                           IntCase{"Words", "wide", 640}, IntCase{"Fraction", "320.5", 640},
                                           IntCase{"Empty", "", 640},
                                           IntCase{"PastInt", QVariant(qlonglong(1) << 40), 640}),
                         [](const ::testing::TestParamInfo<IntCase> &info) { return std::string(info.param.name); });

struct DoubleCase {
    const char *name;
    QVariant stored;
    double expected; // read with the range 0.001..1000 and the fallback 1
};

class BoundedDoubleSetting : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(BoundedDoubleSetting, KeptWhenANumberInRangeElseTheFallback) {
    const std::unique_ptr<QSettings> settings = GroupHolding(GetParam().stored);
    // Exact comparison is right here, since the result is either the stored number or the
    // fallback, with no arithmetic on it.
    EXPECT_EQ(fw::BoundedSetting(*settings, kKey, 0.001, 1000.0, 1.0), GetParam().expected);
}

// NaN compares false with both bounds, so a check that only asks whether a value is too low or too
// high would let it through. Zero lies below 0.001 and gives the fallback as well.
INSTANTIATE_TEST_SUITE_P(Values, BoundedDoubleSetting,
                         ::testing::Values(DoubleCase{"Missing", QVariant(), 1.0},
                                           DoubleCase{"InRange", 0.0254, 0.0254}, DoubleCase{"Low", 0.001, 0.001},
                                           DoubleCase{"High", 1000.0, 1000.0}, DoubleCase{"Zero", 0.0, 1.0},
                                           DoubleCase{"AboveHigh", 1000.5, 1.0}, DoubleCase{"NumberText", "2.5", 2.5},
                                           DoubleCase{"Words", "metre", 1.0},
                                           DoubleCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1.0},
                                           DoubleCase{"Infinite", std::numeric_limits<double>::infinity(), 1.0}),
                         [](const ::testing::TestParamInfo<DoubleCase> &info) { return std::string(info.param.name); });

// The command line saves and reads the editor's settings before it makes an application object:
// they must be the ones the editor's own application object opens.
TEST(ProgramSettings, WithoutAnApplicationTheyAreTheDefaultApplicationsOwn) {
    testsupport::UseOwnSettingsFolder();
    // The test means nothing if an application object already exists, so it stops here in that
    // case.
    ASSERT_EQ(fw::GetApp(), nullptr);
    {
        // The inner block destroys this QSettings object, which writes pending changes out, before
        // the application object is made.
        const std::unique_ptr<QSettings> before = fw::OpenProgramSettings(kGroup);
        before->remove(QString());
        before->setValue(kKey, 42);
    }
    CWinApp app;
    // Rules out that the name comparison below passes merely because both names are empty.
    ASSERT_FALSE(app.GetAppName().empty());
    const std::unique_ptr<QSettings> within = fw::OpenProgramSettings(kGroup);
    EXPECT_EQ(within->applicationName().toStdString(), app.GetAppName());
    EXPECT_EQ(within->value(kKey).toInt(), 42);
    // Leaves the group empty, so the 42 does not outlive the test.
    within->remove(QString());
}

} // namespace
