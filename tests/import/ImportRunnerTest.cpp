// The child process: a crash, a hang, a memory hog, a cancel or a bad reply each end the wait with their reason.
#include "import/ImportRunner.h"
#include "FakeReplyScene.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using import::ImportFailure;

import::ImportLimits TestLimits(){import::ImportLimits limits;
// Leaves room for the slow reply's 400 ms and still ends a hang soon. The message gives whole
// seconds, so 1500 ms reads as 1.
limits.timeLimitMs = 1500;
// 160 MB, which the hog reaches after ten of its 16 MB blocks.
limits.memoryLimitBytes = std::uint64_t(160) << 20;
return limits;
} // namespace

import::ImportOutcome RunFake(const std::string &mode, import::CImportWatcher *watcher = nullptr){
    // The mode travels as the path of the file to import. The fake child takes it from its last
    // argument, so a bare word such as "hang" needs no file on disk.
    return import::RunImport({MAROVEX_FAKE_IMPORT_CHILD, {"--import-child"}}, mode, TestLimits(), watcher);
}

// A mode of the fake child with the failure and the exact message it has to lead to.
struct ChildEnd {
    const char *mode;
    ImportFailure failure;
    const char *text;
};

class ImportChildEndTest : public testing::TestWithParam<ChildEnd> {};

TEST_P(ImportChildEndTest, GivesItsMessage) {
    const import::ImportOutcome outcome = RunFake(GetParam().mode);
    EXPECT_EQ(outcome.failure, GetParam().failure);
    EXPECT_EQ(import::ImportFailureText(outcome, TestLimits()), GetParam().text);
    // A failed import must not hand over part of a scene.
    EXPECT_TRUE(outcome.scene.meshes.empty());
}

// Death by a signal and an exit code of 2 without a word both count as stopped. An exit code of 3
// with text on the output is a refusal, and that text becomes the message. Garbage comes with exit
// code 0, so it is the decoder that turns it down.
const ChildEnd kChildEnds[] = {
    {"crash", ImportFailure::Stopped, "the importer stopped"},
    {"abort", ImportFailure::Stopped, "the importer stopped"},
    {"silent-exit", ImportFailure::Stopped, "the importer stopped"},
    {"hang", ImportFailure::TimedOut, "the importer stopped after 1 seconds, the longest an import may take"},
    {"hog", ImportFailure::OutOfMemory, "the importer stopped at 160 MB of memory, the most an import may use"},
    {"refuse", ImportFailure::Refused, "no importer knows this format"},
    {"garbage", ImportFailure::BadReply,
     "the importer's reply was not a scene (it does not start as an imported scene)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportChildEndTest, testing::ValuesIn(kChildEnds),
                         [](const testing::TestParamInfo<ChildEnd> &info) {
                             std::string name = info.param.mode;
                             // Test names in GoogleTest may not hold a hyphen: "silent-exit"
                             // becomes "silentexit".
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST(ImportRunnerTest, ReplyBecomesTheScene) {
    const import::ImportOutcome outcome = RunFake("box");
    // Stops here on a failure, as comparing the scenes would then add nothing.
    ASSERT_EQ(outcome.failure, ImportFailure::None);
    EXPECT_TRUE(SameScene(outcome.scene, FakeReplyScene()));
}

// A program that cannot be started has a failure of its own, apart from a child that started and
// then stopped.
TEST(ImportRunnerTest, ProgramThatIsNotThereIsNamed) {
    const import::ImportOutcome outcome = import::RunImport({"/nonexistent/marovex", {}}, "box", TestLimits(), nullptr);
    EXPECT_EQ(outcome.failure, ImportFailure::NotStarted);
    EXPECT_EQ(import::ImportFailureText(outcome, TestLimits()), "the importer could not be started");
}

// Counts its calls and answers "go on" until told to cancel.
class CountingWatcher : public import::CImportWatcher {
public:
    // Calls are counted from 1, so -1 matches none of them and the watcher goes on waiting.
    explicit CountingWatcher(int cancelAtCall) : cancelAt(cancelAtCall) {}
    bool KeepWaiting(std::int32_t elapsedMs, std::int32_t limitMs) override {
        ++calls;
        lastElapsed = elapsedMs;
        lastLimit = limitMs;
        return calls != cancelAt;
    }
    int cancelAt;
    int calls = 0;
    // Starting values that fail the test's checks, so a watcher that was not called cannot pass.
    std::int32_t lastElapsed = -1;
    std::int32_t lastLimit = 0;
};

TEST(ImportRunnerTest, WatcherIsToldTheTimeWhileTheChildWorks) {
    CountingWatcher watcher(-1);
    const import::ImportOutcome outcome = RunFake("slow-box", &watcher);
    EXPECT_EQ(outcome.failure, ImportFailure::None);
    // The child sleeps 400 ms before it replies, which leaves time for several calls; the last one
    // has to come at 200 ms or later.
    EXPECT_GT(watcher.calls, 2);
    EXPECT_GE(watcher.lastElapsed, 200);
    EXPECT_EQ(watcher.lastLimit, TestLimits().timeLimitMs);
}

TEST(ImportRunnerTest, CancelEndsTheChildAtOnce) {
    CountingWatcher watcher(3);
    QElapsedTimer clock;
    clock.start();
    // The hanging child does not end by itself, so the wait can end through the watcher or the
    // time limit.
    const import::ImportOutcome outcome = RunFake("hang", &watcher);
    EXPECT_EQ(outcome.failure, ImportFailure::Cancelled);
    EXPECT_EQ(import::ImportFailureText(outcome, TestLimits()), "the import was cancelled");
    // After the third call said stop, the watcher must not be asked again.
    EXPECT_EQ(watcher.calls, 3);
    EXPECT_LT(clock.elapsed(), TestLimits().timeLimitMs); // the time limit did not end it
}

} // namespace
