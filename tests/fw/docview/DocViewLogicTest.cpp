// Framework logic without windows: routing rules, views of a document, archives, the save protocol,
// template strings, the recent-file list and the command line.
#include "FailingWrites.h"
#include "MessageRecorder.h"
#include "OwnSettingsFolder.h"
#include "fw/docview/Archive.h"
#include "fw/docview/CommandLineInfo.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/Document.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/FrameWnd.h"
#include "fw/docview/RecentFileList.h"
#include "fw/docview/SettingsStore.h"
#include "fw/docview/View.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // mkdtemp replaces the six X characters in place, so the name has to be a writable array and
    // not a string literal. It creates the folder too. When that fails the path stays empty, which
    // the destructor takes as nothing to remove.
    TempFolder() {
        char name[] = "/tmp/fwlogicXXXXXX";
        path = ::mkdtemp(name) ? name : "";
    }
    // The overload with an error code reports trouble through that object, so a failed removal
    // can't throw out of a destructor. An empty path is skipped because no folder was made.
    ~TempFolder() {
        std::error_code error;
        if (!path.empty())
            fs::remove_all(path, error);
    }
    // Only joins the names and creates nothing on disk. The tests rely on this to name files in
    // subfolders that don't exist, such as "none/at/all".
    std::string File(const std::string &name) const { return path + "/" + name; }
    std::string path;
};

// Keeps one entry per update in three parallel lists: the same index in senders, hints and objects
// belongs to the same call. The size of any one list is therefore the number of updates this view
// received.
class RecordingView : public CView {
public:
    void OnUpdate(CView *sender, long hint, CObject *hintObject) override {
        senders.push_back(sender);
        hints.push_back(hint);
        objects.push_back(hintObject);
    }
    std::vector<CView *> senders;
    std::vector<long> hints;
    std::vector<CObject *> objects;
};

// A document that stores a few bytes, to see the archive carry them.
class BytesDoc : public CDocument {
public:
    // One method serves both directions, and the archive's mode picks the branch. Storing writes
    // the bytes with no length or header in front, so a stored "scene" makes a file of 5 bytes.
    void Serialize(CArchive &archive) override {
        if (archive.IsStoring())
            archive.Write(stored.data(), static_cast<std::int32_t>(stored.size()));
        else {
            // A load takes at most 16 bytes, so text that has to survive a round trip through this
            // class must not be longer than that.
            char buffer[16];
            std::int32_t got = archive.Read(buffer, sizeof buffer);
            // The buffer has no terminating zero, so the count that was read sets the length of
            // the string. The assignment also replaces whatever an earlier load left.
            loaded.assign(buffer, static_cast<std::size_t>(got));
        }
    }
    std::string stored;
    std::string loaded;
};

// The range test also uses the three ids that follow, 40101 to 40103, the last one as an id that
// nobody handles.
constexpr unsigned kCommand = 40100;

// Handlers are added from the far end of the route to the near end. Each new one has to take the
// command away from the one before, so the text grows by one word per run: "template", then "doc",
// then "view".
TEST(Routing, ViewThenDocumentThenTemplate) {
    CMultiDocTemplate docTemplate(IDR_VORPELTYPE, nullptr, nullptr, nullptr);
    CDocument doc;
    // The document lives on the stack. A document with autoDelete set deletes itself when its last
    // view goes, which must not happen to a local variable, so the flag is cleared before a view
    // is added.
    doc.autoDelete = false;
    docTemplate.AddDocument(&doc);
    RecordingView view;
    doc.AddView(&view);
    std::string ran;
    docTemplate.OnCommand(kCommand, [&] { ran += "template"; });
    EXPECT_TRUE(fw::ExecuteCommand(view, kCommand));
    doc.OnCommand(kCommand, [&] { ran += "doc"; });
    EXPECT_TRUE(fw::ExecuteCommand(view, kCommand));
    view.OnCommand(kCommand, [&] { ran += "view"; });
    EXPECT_TRUE(fw::ExecuteCommand(view, kCommand));
    // One word per call proves that the route stops at the first handler. Had the second call gone
    // on to the template, the text would hold "template" twice.
    EXPECT_EQ(ran, "templatedocview");
    // Taking the view out also clears its pointer back to the document. The view's own handler
    // needs no document, so the next command still runs and adds a second "view".
    doc.RemoveView(&view);
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_TRUE(fw::ExecuteCommand(view, kCommand));
    EXPECT_EQ(ran, "templatedocviewview");
}

// One row of the enable rule: which handlers the target has, and the state that must come out of
// them.
struct EnableCase {
    const char *name;
    bool hasHandler;
    int updateHandler; // -1 none, 0 disables, 1 enables
    // Expected both as the return value of UpdateCommand and as the state left in the CCmdUI. It
    // doesn't promise that the command runs, since that takes a command handler as well.
    bool enabled;
};

class EnableRule : public ::testing::TestWithParam<EnableCase> {};

// Builds a target with just the handlers the row asks for, then checks the shown state and the
// execution separately. An update handler decides when there is one, otherwise the presence of a
// command handler does.
TEST_P(EnableRule, UpdateHandlerElseHandlerDecides) {
    const EnableCase &c = GetParam();
    CCmdTarget target;
    int ran = 0;
    if (c.hasHandler)
        target.OnCommand(kCommand, [&ran] { ++ran; });
    // With -1 no update handler is registered at all, which is a different case from one that
    // disables. 0 and 1 register one that calls Enable with false or true.
    if (c.updateHandler >= 0)
        target.OnUpdateCommandUI(kCommand, [&c](CCmdUI &ui) { ui.Enable(c.updateHandler == 1); });
    CCmdUI ui(kCommand);
    EXPECT_EQ(fw::UpdateCommand(target, ui), c.enabled);
    EXPECT_EQ(ui.enabled, c.enabled);
    // Execution needs both halves. In "UpdateHandlerOnlyEnables" the item counts as enabled, but
    // there is nothing to run, so the call returns false and the counter stays 0.
    EXPECT_EQ(fw::ExecuteCommand(target, kCommand), c.enabled && c.hasHandler);
    EXPECT_EQ(ran, c.enabled && c.hasHandler ? 1 : 0);
}

// The rows pair the two kinds of handler. "HandledOnly" and "HandledButDisabled" differ only in
// the update handler, so together they show that it overrides the command handler's presence. The
// lambda turns each row's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EnableRule,
                         ::testing::Values(EnableCase{"NobodyHandlesIt", false, -1, false},
                                           EnableCase{"HandledOnly", true, -1, true},
                                           EnableCase{"HandledButDisabled", true, 0, false},
                                           EnableCase{"HandledAndEnabled", true, 1, true},
                                           EnableCase{"UpdateHandlerOnlyEnables", false, 1, true}),
                         [](const ::testing::TestParamInfo<EnableCase> &info) { return std::string(info.param.name); });

// A range includes both of its ends, and one handler serves all its ids, so the handler gets the
// id to tell them apart.
TEST(Routing, RangesPassTheirIdAndCheckMarksAreSeen) {
    CCmdTarget target;
    std::vector<unsigned> ran;
    target.OnCommandRange(kCommand, kCommand + 2, [&ran](unsigned id) { ran.push_back(id); });
    // This update handler sets the check mark and doesn't call Enable. The commands are still
    // expected to run, so setting a mark must not disable a command.
    target.OnUpdateCommandUIRange(kCommand, kCommand + 2, [](CCmdUI &ui) { ui.SetCheck(ui.id == kCommand + 1); });
    // The loop goes one id past the range. 40100 to 40102 are recorded, 40103 finds no handler and
    // leaves no trace.
    for (unsigned id = kCommand; id <= kCommand + 3; ++id)
        fw::ExecuteCommand(target, id);
    EXPECT_EQ(ran, (std::vector<unsigned>{kCommand, kCommand + 1, kCommand + 2}));
    // 40101 is the middle id, the one for which the comparison in the update handler is true, so
    // its mark is 1. hasCheck tells that a mark was set at all, which a checked value of 0 alone
    // could not.
    CCmdUI ui(kCommand + 1);
    fw::UpdateCommand(target, ui);
    EXPECT_TRUE(ui.hasCheck);
    EXPECT_EQ(ui.checked, 1);
}

// The sender is left out because it made the change itself. A null sender leaves nobody out, which
// is how a change from outside the views reaches all three.
TEST(Document, UpdateAllViewsReachesEveryViewButTheSender) {
    CDocument doc;
    doc.autoDelete = false;
    // Declared after the document, so the views are destroyed first, while the document they are
    // attached to still exists. With autoDelete off, the last of them leaves the document alone.
    RecordingView a, b, c;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    doc.AddView(&b); // already there: not twice
    EXPECT_EQ(doc.GetViews().GetCount(), 3);
    doc.UpdateAllViews(nullptr);
    // Each view has exactly one entry, b included although it was added twice. The hint and the
    // hint object fall back to 0 and null when the caller gives only a sender.
    for (RecordingView *view : {&a, &b, &c}) {
        ASSERT_EQ(view->hints.size(), 1u);
        EXPECT_EQ(view->senders[0], nullptr);
        EXPECT_EQ(view->hints[0], 0);
        EXPECT_EQ(view->objects[0], nullptr);
    }
    // The second round has b as its sender, so a and c get the hint 3 while b keeps only its 0
    // from the first round. The document itself serves as the hint object, as it is a CObject too.
    doc.UpdateAllViews(&b, 3, &doc);
    EXPECT_EQ(a.hints, (std::vector<long>{0, 3}));
    EXPECT_EQ(b.hints, (std::vector<long>{0}));
    EXPECT_EQ(c.objects.back(), &doc);
    EXPECT_EQ(c.senders.back(), &b);
}

// autoDelete keeps its default here, so the document must come from the heap and the test must not
// delete it. Deleting a view detaches it, and detaching the last one deletes the document.
TEST(Document, LastViewGoneClosesAnAutoDeleteDocument) {
    // Static because a member of a local class can't use the function's automatic variables. It
    // also has to outlive the document whose destructor counts it up.
    static int destroyed = 0;
    struct CountedDoc : CDocument {
        ~CountedDoc() override { ++destroyed; }
    };
    auto *doc = new CountedDoc;
    auto *first = new RecordingView;
    auto *second = new RecordingView;
    doc->AddView(first);
    doc->AddView(second);
    delete first;
    // One view is still attached at this point, so the document must survive. Only the second
    // delete brings the count of views to zero.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(doc->GetViews().GetCount(), 1);
    delete second;
    EXPECT_EQ(destroyed, 1);
}

// Walks through one store and one load, including calls that don't fit the archive's mode. Those
// return 0 and leave the stored bytes as they are.
TEST(Archive, StoresAndLoadsBytes) {
    TempFolder folder;
    std::string path = folder.File("bytes.bin");
    {
        CArchive out(path, CArchive::store);
        ASSERT_TRUE(out.IsOpen());
        EXPECT_TRUE(out.IsStoring());
        // Write answers 1 for success and not the number of bytes: three bytes give 1. Read, in
        // contrast, returns a count.
        EXPECT_EQ(out.Write("abc", 3), 1);
        char none[1];
        EXPECT_EQ(out.Read(none, 1), 0);
        // The file takes its final name on a successful Close, so this has to come before the same
        // path is opened for loading.
        EXPECT_EQ(out.Close(), 1);
    }
    CArchive in(path, CArchive::load);
    ASSERT_TRUE(in.IsOpen());
    char buffer[8] = {};
    // A read may ask for more than there is. Of the 8 bytes wanted 3 exist, so it returns 3, and
    // the next read returns 0 for the end of the file.
    EXPECT_EQ(in.Read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(in.Read(buffer, 8), 0);
    // A negative length reads nothing and returns 0, so it must not be taken for a huge unsigned
    // size.
    EXPECT_EQ(in.Read(buffer, -1), 0);
    EXPECT_EQ(in.Write("x", 1), 0);
    // An archive that could not be opened can still be asked and closed. Close then returns 0, so
    // a caller who only looks at that result also learns of the failure.
    CArchive missing(folder.File("none/at/all"), CArchive::load);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Close(), 0);
}

// First stores a good file, then makes a second store to the same path fail late, and reads the
// path again. The old content has to be there whole, neither emptied nor mixed with the new bytes.
TEST(Archive, AStoreReplacesTheFileOnlyWhenWhollyWritten) {
    TempFolder folder;
    const std::string path = folder.File("kept.bin");
    {
        CArchive first(path, CArchive::store);
        first.Write("old", 3);
        ASSERT_EQ(first.Close(), 1);
    }
    {
        CArchive out(path, CArchive::store);
        // Write still succeeds here, as the fault is set up only afterwards. The error therefore
        // shows first in Close, which is why callers must check the result of Close and not only
        // that of Write.
        EXPECT_EQ(out.Write("new bytes", 9), 1);
        // Makes the sync step fail with "no space left". The object lives in the inner block, so
        // the fault is gone again before the file is read back.
        testsupport::FileWriteFault full(fw::FileWriteStep::Sync, ENOSPC);
        EXPECT_EQ(out.Close(), 0);
        EXPECT_EQ(out.FailureReason(), "there is no space left on the device");
    }
    CArchive in(path, CArchive::load);
    char buffer[16] = {};
    // 3 bytes and not 9: the failed store left the first version in place.
    EXPECT_EQ(in.Read(buffer, 16), 3);
    EXPECT_EQ(std::string(buffer, 3), "old");
    // A device is no file to store into: it stays a device.
    CArchive device("/dev/null", CArchive::store);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.FailureReason(), "it is a device, not a file");
    EXPECT_EQ(device.Close(), 0);
}

// Two separate documents are used, so the loaded text can only have come through the file. The
// message recorder catches what would otherwise be reported to the user, and a smooth run reports
// nothing.
TEST(Document, SaveThenOpenThroughSerialize) {
    testsupport::MessageRecorder recorder;
    TempFolder folder;
    BytesDoc doc;
    doc.autoDelete = false;
    doc.stored = "scene";
    // Set beforehand so that the check after saving means something: only a save that clears the
    // flag makes it false.
    doc.SetModifiedFlag();
    ASSERT_EQ(doc.OnSaveDocument(folder.File("a.ani")), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(fs::file_size(folder.File("a.ani")), 5u);
    BytesDoc other;
    other.autoDelete = false;
    ASSERT_EQ(other.OnOpenDocument(folder.File("a.ani")), 1);
    EXPECT_EQ(other.loaded, "scene");
    EXPECT_FALSE(other.IsModified());
    EXPECT_TRUE(recorder.messages.empty());
}

// A document that doesn't override Serialize writes no bytes, yet the save counts as a success and
// creates the file. Opening such an empty file is no error either.
TEST(Document, DefaultSerializeWritesAnEmptyFile) {
    TempFolder folder;
    CDocument doc;
    doc.autoDelete = false;
    ASSERT_EQ(doc.OnSaveDocument(folder.File("empty.ani")), 1);
    EXPECT_EQ(fs::file_size(folder.File("empty.ani")), 0u);
    EXPECT_EQ(doc.OnOpenDocument(folder.File("empty.ani")), 1);
}

// Each failure gives the result 0 and one message with the full path, in the order of the calls.
// The modified flag must outlast both, or the user could close the document and lose the changes
// without being asked.
TEST(Document, OpenAndSaveFailuresAreReported) {
    testsupport::MessageRecorder recorder;
    TempFolder folder;
    CDocument doc;
    doc.autoDelete = false;
    doc.SetModifiedFlag();
    EXPECT_EQ(doc.OnOpenDocument(folder.File("missing.ani")), 0);
    EXPECT_EQ(doc.OnSaveDocument(folder.File("no/such/folder.ani")), 0);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Could not open the document " + folder.File("missing.ani") + ".");
    EXPECT_EQ(recorder.messages[1].text, "Could not save the document " + folder.File("no/such/folder.ani") + ".");
}

// One way through the question that comes before a document is closed: the document's state, the
// user's answers, and what must follow.
struct SaveCase {
    const char *name;
    bool modified;
    bool hasPath;
    // The button the recorder presses in place of the user.
    int answer;
    bool promptCancelled;
    // 1 means the caller may go on and close the document, 0 means it must stay open.
    std::int32_t result;
    bool saved;
    bool asked;
};

class SaveModifiedPrompt : public ::testing::TestWithParam<SaveCase> {};

// Message box and file prompt are both replaced, so no window opens. The test then looks at four
// things: the result, the question, the file on disk and the modified flag.
TEST_P(SaveModifiedPrompt, AnswersAndSaves) {
    const SaveCase &c = GetParam();
    CWinApp app;
    testsupport::MessageRecorder recorder;
    recorder.answer = c.answer;
    TempFolder folder;
    std::string chosen = folder.File("chosen.ani");
    // An empty string from the hook stands for a cancelled prompt. The lambda refers to local
    // variables, so the previous hook has to be put back before they go out of scope.
    fw::FilePromptHook previous = fw::SetFilePromptHook(
        [&](const fw::FilePromptRequest &) { return c.promptCancelled ? std::string() : chosen; });
    CDocument doc;
    doc.autoDelete = false;
    doc.SetTitle("ani1");
    if (c.hasPath)
        doc.SetPathName(folder.File("known.ani"), false);
    doc.SetModifiedFlag(c.modified);
    EXPECT_EQ(doc.SaveModified(), c.result);
    fw::SetFilePromptHook(previous);
    EXPECT_EQ(recorder.messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        ASSERT_EQ(recorder.messages.size(), 1u);
        // The question names the document by its full path if it has one, otherwise by its title:
        // "Save changes to ani1?".
        EXPECT_EQ(recorder.messages[0].text,
                  "Save changes to " + (c.hasPath ? folder.File("known.ani") : "ani1") + "?");
    }
    // When nothing is saved, this is the place where the file would have gone, so the check also
    // proves that none was left there.
    std::string target = c.hasPath ? folder.File("known.ani") : chosen;
    EXPECT_EQ(fs::exists(target), c.saved);
    // Only a save clears the flag. After "no" the result is 1 and the caller may close, but the
    // document still counts as modified: true and not saved gives true.
    EXPECT_EQ(doc.IsModified(), c.modified && !c.saved);
}

// The unmodified row answers with cancel on purpose. If the question were asked after all, the
// result would be 0 and not 1. In "YesThenNameCancelledStays" the user agreed to save but gave no
// name, which must count as a cancel, or the changes would be lost.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveModifiedPrompt,
    ::testing::Values(SaveCase{"NotModifiedNoQuestion", false, false, fw::kIdCancel, false, 1, false, false},
                      SaveCase{"YesWithPathSaves", true, true, fw::kIdYes, false, 1, true, true},
                      SaveCase{"YesWithoutPathAsksForAName", true, false, fw::kIdYes, false, 1, true, true},
                      SaveCase{"YesThenNameCancelledStays", true, false, fw::kIdYes, true, 0, false, true},
                      SaveCase{"NoDiscards", true, true, fw::kIdNo, false, 1, false, true},
                      SaveCase{"CancelStays", true, true, fw::kIdCancel, false, 0, false, true}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

struct DocStringCase {
    // A plain int, so that a row can also hold numbers such as 7 and -1 that stand for no field.
    // The test casts it to the enum at the call.
    int index;
    const char *text;
};

class TemplateStrings : public ::testing::TestWithParam<DocStringCase> {};

// The text starts as "old" to show that the call overwrites it even when there is nothing to
// return. For an empty field the result is false and the text is empty, not "old".
TEST_P(TemplateStrings, SplitAtLineFeeds) {
    const DocStringCase &c = GetParam();
    CMultiDocTemplate docTemplate(IDR_VORPELTYPE, nullptr, nullptr, nullptr);
    std::string text = "old";
    EXPECT_EQ(docTemplate.GetDocString(text, static_cast<CDocTemplate::DocStringIndex>(c.index)), *c.text != '\0');
    EXPECT_EQ(text, c.text);
}

// Each row names one field of the single resource string and the text between its line feeds. The
// window title is empty, so the string begins with a line feed, and an empty field must still be
// counted or all later ones would shift by one.
INSTANTIATE_TEST_SUITE_P(Fields, TemplateStrings,
                         ::testing::Values(DocStringCase{CDocTemplate::windowTitle, ""},
                                           DocStringCase{CDocTemplate::docName, "ani"},
                                           DocStringCase{CDocTemplate::fileNewName, "ani"},
                                           DocStringCase{CDocTemplate::filterName, "Animation Files (*.ani)"},
                                           DocStringCase{CDocTemplate::filterExt, ".ani"},
                                           DocStringCase{CDocTemplate::regFileTypeId, "Vorpelan.Document"},
                                           DocStringCase{CDocTemplate::regFileTypeName, "ani Animation"},
                                           DocStringCase{7, ""}, DocStringCase{-1, ""}));

// The pair joins the filter's name with a pattern made of a star and the extension, each closed by
// a bar: ".ani" becomes "*.ani|". A template without a resource string gives an empty pair and not
// bare bars.
TEST(Template, FilterAndMissingStrings) {
    CMultiDocTemplate animation(IDR_VORPELTYPE, nullptr, nullptr, nullptr);
    EXPECT_EQ(animation.GetFilterPair(), "Animation Files (*.ani)|*.ani|");
    CMultiDocTemplate none(1, nullptr, nullptr, nullptr);
    EXPECT_EQ(none.GetFilterPair(), "");
    // Without a main frame no document window can be made: reported, nothing left behind.
    testsupport::MessageRecorder recorder;
    // An empty path asks for a new document, so the failure comes from the window and not from a
    // file.
    EXPECT_EQ(none.OpenDocumentFile(std::string()), nullptr);
    EXPECT_TRUE(none.GetDocuments().empty());
    EXPECT_EQ(recorder.messages.size(), 1u);
}

// The paths in added are in the order of use, oldest first. The expected list runs the other way,
// newest first.
struct RecentCase {
    const char *name;
    std::vector<std::string> added;
    std::vector<std::string> expected;
};

class RecentFiles : public ::testing::TestWithParam<RecentCase> {};

// Fills one list through Add, then hands its entries to a second one. SetEntries must take them in
// the order given: if it added them one by one, "/b", "/a" would come out reversed.
TEST_P(RecentFiles, NewestFirstNoDuplicatesFourAtMost) {
    const RecentCase &c = GetParam();
    CRecentFileList list(kRecentFileCount);
    for (const std::string &path : c.added)
        list.Add(path);
    EXPECT_EQ(list.Entries(), c.expected);
    CRecentFileList reloaded(kRecentFileCount);
    reloaded.SetEntries(c.added.empty() ? c.expected : list.Entries());
    EXPECT_EQ(reloaded.Entries(), c.expected);
}

// In "DuplicateMovesUp" three adds give c, b, a. Adding "/a" again moves it from the end to the
// front, giving a, c, b with no second entry. In "FifthPushesOutTheOldest" the list is full at
// four, so "/e" drops "/a".
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecentFiles,
    ::testing::Values(RecentCase{"Empty", {}, {}}, RecentCase{"NewestFirst", {"/a", "/b"}, {"/b", "/a"}},
                      RecentCase{"FifthPushesOutTheOldest", {"/a", "/b", "/c", "/d", "/e"}, {"/e", "/d", "/c", "/b"}},
                      RecentCase{"DuplicateMovesUp", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
                      RecentCase{"SameTwiceOnce", {"/a", "/a"}, {"/a"}},
                      RecentCase{"EmptyPathIgnored", {"/a", ""}, {"/a"}}),
    [](const ::testing::TestParamInfo<RecentCase> &info) { return std::string(info.param.name); });

// Positions count from 0 and the menu numbers from 1, so entry 0 shows as "&1". Positions outside
// the list give empty text or do nothing.
TEST(RecentFiles, MenuTextAndRemoval) {
    CRecentFileList list(kRecentFileCount);
    list.Add("/x/R&D.ani");
    list.Add("/x/b.ani");
    EXPECT_EQ(list.GetMenuText(0), "&1 /x/b.ani");
    // In a menu text a single & marks the next letter as the shortcut, so the one in "R&D" is
    // doubled to be shown as itself.
    EXPECT_EQ(list.GetMenuText(1), "&2 /x/R&&D.ani");
    EXPECT_EQ(list.GetMenuText(2), "");
    // There is no entry 5, so this changes nothing. The next call removes "/x/b.ani", the newest,
    // and leaves the older file.
    list.Remove(5);
    list.Remove(0);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{"/x/R&D.ani"});
    EXPECT_EQ(list.GetAt(-1), "");
    // A list with room for no entries accepts an Add and stays empty.
    CRecentFileList none(0);
    none.Add("/a");
    EXPECT_TRUE(none.IsEmpty());
}

// The arguments and what has to be parsed from them. Rows with at most one file leave out the last
// member, which then is an empty list.
struct CommandLineCase {
    const char *name;
    std::vector<std::string> arguments;
    CCommandLineInfo::ShellCommand command;
    std::string fileName;
    bool embedded;
    bool automated;
    std::vector<std::string> fileNames; // every file, when more than fileName
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, FileOrSwitches) {
    const CommandLineCase &c = GetParam();
    CCommandLineInfo info;
    // Set before parsing so that a row without a file can expect it unchanged. A file argument has
    // to turn it into FileOpen, while the switches leave it alone.
    info.shellCommand = CCommandLineInfo::FileNothing;
    info.ParseArguments(c.arguments);
    EXPECT_EQ(info.shellCommand, c.command);
    EXPECT_EQ(info.fileName, c.fileName);
    EXPECT_EQ(info.runEmbedded, c.embedded);
    EXPECT_EQ(info.runAutomated, c.automated);
    // Builds the expected list for rows that don't spell it out: no file name gives an empty list,
    // a single one gives a list of one.
    const std::vector<std::string> files =
        !c.fileNames.empty() ? c.fileNames
                             : (c.fileName.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fileName});
    EXPECT_EQ(info.fileNames, files);
}

// A leading slash doesn't settle whether a word is a switch: "/AUTOMATION" matches a known one in
// any case, "/tmp" doesn't and is a file. An unknown word with a dash is skipped. After the first
// "--" all words are files, even "-Embedding" and a second "--".
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        CommandLineCase{"None", {}, CCommandLineInfo::FileNothing, "", false, false},
        CommandLineCase{"File", {"scene.ani"}, CCommandLineInfo::FileOpen, "scene.ani", false, false},
        CommandLineCase{"AbsoluteFileIsNoSwitch", {"/tmp"}, CCommandLineInfo::FileOpen, "/tmp", false, false},
        CommandLineCase{"MissingAbsoluteFileIsNoSwitch",
                        {"/no/such.ani"},
                        CCommandLineInfo::FileOpen,
                        "/no/such.ani",
                        false,
                        false},
        CommandLineCase{"Embedding", {"-Embedding"}, CCommandLineInfo::FileNothing, "", true, false},
        CommandLineCase{"AutomationAnyCase", {"/AUTOMATION"}, CCommandLineInfo::FileNothing, "", false, true},
        CommandLineCase{"FirstFileCounts",
                        {"a.ani", "b.ani"},
                        CCommandLineInfo::FileOpen,
                        "a.ani",
                        false,
                        false,
                        {"a.ani", "b.ani"}},
        CommandLineCase{"UnknownSwitchIgnored", {"-x", "a.ani"}, CCommandLineInfo::FileOpen, "a.ani", false, false},
        CommandLineCase{"EveryFileInOrder",
                        {"c.ani", "-x", "a.md2", "b.ani"},
                        CCommandLineInfo::FileOpen,
                        "c.ani",
                        false,
                        false,
                        {"c.ani", "a.md2", "b.ani"}},
        CommandLineCase{"DoubleDashEndsTheSwitches",
                        {"--", "--help", "-Embedding", "--"},
                        CCommandLineInfo::FileOpen,
                        "--help",
                        false,
                        false,
                        {"--help", "-Embedding", "--"}}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.name); });

} // namespace

// Asks with no frame, with a frame that has no active view, and with one whose view is or isn't of
// the wanted class. Only a match returns the view, so callers need a single null check for all the
// other cases.
TEST(Frame, ActiveViewOfKindAnswersOnlyAViewOfThatKind) {
    // A frame without a window is enough here, since the active view is a plain pointer kept by
    // the frame.
    class BareFrame : public CFrameWnd {
    public:
        QWidget *GetWidget() const override { return nullptr; }
    } frame;
    RecordingView view;
    EXPECT_EQ(fw::ActiveViewOfKind(nullptr, FW_RUNTIME_CLASS(CView)), nullptr);
    EXPECT_EQ(fw::ActiveViewOfKind(&frame, FW_RUNTIME_CLASS(CView)), nullptr);
    frame.SetActiveView(&view, false);
    EXPECT_EQ(fw::ActiveViewOfKind(&frame, FW_RUNTIME_CLASS(CView)), &view);
    EXPECT_EQ(fw::ActiveViewOfKind(&frame, FW_RUNTIME_CLASS(CDocument)), nullptr);
    // The view is declared after the frame and so is destroyed before it. Clearing the pointer
    // keeps the frame from holding a view that is gone.
    frame.SetActiveView(nullptr, false);
}

// Every group of the program's settings lives where the recent files do: under the application's
// organisation key and name, the name standing in for a missing key.
TEST(Settings, GroupsLiveWithTheRecentFiles) {
    // Comes before any settings are opened, so that the groups written and removed below aren't
    // those of the person running the tests.
    testsupport::UseOwnSettingsFolder();
    // The first block needs a program without an application object. One left over from another
    // test would supply its own names.
    ASSERT_EQ(fw::GetApp(), nullptr);
    {
        // Without an application the given name serves as both organisation and application name,
        // and the group is the one asked for.
        const auto before = fw::OpenProgramSettings("Md2Export", "Standalone");
        EXPECT_EQ(before->organizationName(), QStringLiteral("Standalone"));
        EXPECT_EQ(before->applicationName(), QStringLiteral("Standalone"));
        EXPECT_EQ(before->group(), QStringLiteral("Md2Export"));
    }
    // From here on the application's name wins over "Standalone". As no key is set yet, it fills
    // the organisation's place too.
    CWinApp app("SettingsTestApp");
    {
        const auto withoutKey = fw::OpenProgramSettings("Md2Export", "Standalone");
        EXPECT_EQ(withoutKey->organizationName(), QStringLiteral("SettingsTestApp"));
        EXPECT_EQ(withoutKey->applicationName(), QStringLiteral("SettingsTestApp"));
    }
    app.SetRegistryKey("SettingsTestKey");
    {
        const auto recent = fw::OpenProgramSettings("Recent File List", "Standalone");
        EXPECT_EQ(recent->organizationName(), QStringLiteral("SettingsTestKey"));
        EXPECT_EQ(recent->applicationName(), QStringLiteral("SettingsTestApp"));
        // An empty key removes everything in the current group, so entries from an earlier run
        // can't add to the count checked below.
        recent->remove(QString());
        recent->setValue("File1", "/scenes/walk.ani");
    }
    // Reads the list from the place written just above. Finding the path shows that the
    // application and OpenProgramSettings agree on organisation, name and group.
    app.LoadStdProfileSettings();
    ASSERT_EQ(app.GetRecentFileList()->GetSize(), 1);
    EXPECT_EQ(app.GetRecentFileList()->GetAt(0), "/scenes/walk.ani");
    // Names the same place outright, without going through the application, and empties the group
    // again.
    fw::OpenSettings("SettingsTestKey", "SettingsTestApp", "Recent File List")->remove(QString());
}
