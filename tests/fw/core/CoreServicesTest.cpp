// Toolkit-free services: text-file lines, text helpers, object lists, run-time classes, message sink.
#include "MessageRecorder.h"
#include "fw/core/Collections.h"
#include "fw/core/FileIO.h"
#include "fw/core/Messages.h"
#include "fw/core/Object.h"
#include "fw/core/StatusText.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A file with bytes in the test's temporary folder, removed afterwards.
class TempFile {
public:
    explicit TempFile(const std::string &bytes) {
        // mkstemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/fwcoreXXXXXX";
        int fd = ::mkstemp(name);
        path = name;
        if (fd >= 0) {
            // Empty input skips the write and still leaves a real file of zero bytes, which the
            // "Empty" case needs. A short write clears path, and the line test asserts on that
            // before it reads.
            if (!bytes.empty() && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                path.clear();
            ::close(fd);
        }
    }
    ~TempFile() {
        if (!path.empty())
            std::remove(path.c_str());
    }
    std::string path;
};

struct LineCase {
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

// One table of cases drives both the file route and the memory route, so a rule changed in only
// one of them fails here.
class TextFileLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TextFileLines, SplitsAsTheLineRulesSay) {
    const LineCase &c = GetParam();
    TempFile file(c.bytes);
    ASSERT_FALSE(file.path.empty());
    fw::CTextFileReader reader;
    ASSERT_TRUE(reader.Open(file.path));
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
}

// Bytes already in memory split by the same rules, read in place.
TEST_P(TextFileLines, BytesInMemorySplitTheSame) {
    const LineCase &c = GetParam();
    // The reader is handed a pointer into this vector, so the vector has to stay alive and
    // unchanged until the last ReadLine.
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    fw::CTextFileReader reader;
    reader.OpenBytes(bytes.data(), bytes.size());
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
}

// A line feed ends a line and takes at most one carriage return with it, so "a\r\r\n" gives "a\r".
// Bytes after the last line feed form a line of their own, but a final line feed adds no empty
// line: "a\nb\n" gives two lines, not three.
INSTANTIATE_TEST_SUITE_P(Rules, TextFileLines,
                         ::testing::Values(LineCase{"Empty", "", {}},
                                           LineCase{"LineFeedEndsALine", "a\nb\n", {"a", "b"}},
                                           LineCase{"CarriageReturnBeforeLineFeedDropped", "a\r\nb\r\n", {"a", "b"}},
                                           LineCase{"LastLineWithoutLineEnd", "a\nlast", {"a", "last"}},
                                           LineCase{"LoneCarriageReturnKept", "a\rb\n", {"a\rb"}},
                                           LineCase{"EmptyLinesKept", "\n\r\n\n", {"", "", ""}},
                                           LineCase{"OnlyLastCarriageReturnDropped", "a\r\r\n", {"a\r"}},
                                           LineCase{"CarriageReturnAtEndWithoutLineFeedKept", "a\r", {"a\r"}}),
                         [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(TextFile, MissingFileAndFolderDoNotOpen) {
    fw::CTextFileReader reader;
    EXPECT_FALSE(reader.Open("/nonexistent/file.bon"));
    // On Linux a plain fopen for reading can succeed on a folder, so the refusal has to come from
    // a check of what the path is.
    EXPECT_FALSE(reader.Open("/tmp"));
    // Starting from "old" shows that a failed ReadLine clears the string and does not leave the
    // previous line in it.
    std::string line = "old";
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(line.empty());
}

// A reader given other bytes starts over on them, whatever it read before.
TEST(TextFile, NewBytesReplaceAFileHalfRead) {
    TempFile file("first\nsecond\n");
    fw::CTextFileReader reader;
    ASSERT_TRUE(reader.Open(file.path));
    std::string line;
    // Only "first" is taken, so "second" is still waiting when the new bytes arrive and would show
    // up in lines if the reader kept it.
    ASSERT_TRUE(reader.ReadLine(line));
    const std::string other = "x\ny";
    reader.OpenBytes(reinterpret_cast<const std::uint8_t *>(other.data()), other.size());
    std::vector<std::string> lines;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "y"}));
    // A null pointer with length 0 is valid input and holds no lines. The reader can be opened on
    // a file again afterwards and starts at its first line.
    reader.OpenBytes(nullptr, 0);
    EXPECT_FALSE(reader.ReadLine(line));
    ASSERT_TRUE(reader.Open(file.path));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "first");
}

TEST(RawFile, WholeFileAndLength) {
    // The explicit length 3 keeps the leading zero byte, where a plain C string would already end.
    TempFile file(std::string("\x00\x01\xff", 3));
    fw::FileBytes bytes;
    ASSERT_EQ(fw::ReadWholeFile(file.path, bytes), fw::FileReadResult::Ok);
    EXPECT_EQ(bytes, (fw::FileBytes{0x00, 0x01, 0xff}));
    EXPECT_EQ(fw::FileLength(file.path), 3);
    // bytes still holds the three values read above, so the check after this shows that a failed
    // read empties its output.
    EXPECT_EQ(fw::ReadWholeFile("/tmp", bytes), fw::FileReadResult::OpenFailed);
    EXPECT_TRUE(bytes.empty());
    // A missing file has length 0, the same as an empty one, so the length alone cannot tell the
    // two apart.
    EXPECT_EQ(fw::FileLength("/nonexistent"), 0);
}

struct TextCase {
    const char *name;
    std::string input;
    std::string trimmed;
    // Made from the raw input and not from the trimmed text, so blanks at the ends stay: "\t bone
    // 1 \r" becomes "\t BONE 1 \r".
    std::string upper;
};

class TextHelpers : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextHelpers, TrimAndUpperCase) {
    const TextCase &c = GetParam();
    EXPECT_EQ(fw::Trim(c.input), c.trimmed);
    EXPECT_EQ(fw::ToUpper(c.input), c.upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHelpers,
                         ::testing::Values(TextCase{"Empty", "", "", ""},
                                           TextCase{"OnlySpace", " \t\r\n", "", " \t\r\n"},
                                           TextCase{"BothEnds", "\t bone 1 \r", "bone 1", "\t BONE 1 \r"},
                                           TextCase{"Inner", "a b", "a b", "A B"}),
                         [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(TextHelpers, FindAndFormat) {
    EXPECT_EQ(fw::Find("NAME=arm NAME=leg", "NAME"), 0);
    // "NAME=arm " is nine characters long. A search from index 1 passes over the match at 0 and
    // finds the next at 9, counted from the start of the text and not from the start of the
    // search.
    EXPECT_EQ(fw::Find("NAME=arm NAME=leg", "NAME", 1), 9);
    EXPECT_EQ(fw::Find("abc", "x"), -1);
    // A start beyond the end (4 in a text of length 3) and a negative start both answer -1, the
    // same as no match.
    EXPECT_EQ(fw::Find("abc", "a", 4), -1);
    EXPECT_EQ(fw::Find("abc", "a", -1), -1);
    EXPECT_EQ(fw::Format("OpenGL Error: %s", "invalid enum"), "OpenGL Error: invalid enum");
    EXPECT_EQ(fw::Format("%d..%d", 1, 24), "1..24");
    EXPECT_EQ(fw::Format("%s", ""), "");
}

TEST(ObjectList, HeadAndTailOrder) {
    // These are locals, so the list may only refer to them and must not delete them.
    CObject a, b, c;
    CObList list;
    EXPECT_EQ(list.GetHead(), nullptr);
    // The adding order b, a, c differs from the expected order a, b, c, so a list that ignored the
    // difference between head and tail would fail.
    list.AddTail(&b);
    list.AddHead(&a);
    list.AddTail(&c);
    std::vector<CObject *> walked(list.begin(), list.end());
    EXPECT_EQ(walked, (std::vector<CObject *>{&a, &b, &c}));
    EXPECT_TRUE(list.Remove(&b));
    // Removing an object that is no longer in the list answers false and leaves the count alone:
    // three added, one removed, two left.
    EXPECT_FALSE(list.Remove(&b));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetTail(), &c);
}

TEST(StringArray, GrowsInOrder) {
    CStringArray names;
    // Add answers the index of the new element, so the first one gets 0.
    EXPECT_EQ(names.Add("root"), 0);
    EXPECT_EQ(names.Add("arm"), 1);
    EXPECT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], "arm");
    // GetAt accepts an index outside the array on either side and answers an empty string. With
    // two names, 2 is the first index past the end.
    EXPECT_EQ(names.GetAt(2), "");
    EXPECT_EQ(names.GetAt(-1), "");
}

// Two levels below the root: a figure-like class under a model-like class.
class Level1 : public CObject {
    FW_DECLARE_DYNCREATE(Level1)
};
class Level2 : public Level1 {
    FW_DECLARE_DYNCREATE(Level2)
};
// Declared without a factory, so CreateObject on its run-time class answers null. In the KindOf
// table it can therefore stand only as the asked class, because the test creates an object of the
// other one.
class Unrelated : public CObject {
    FW_DECLARE_DYNAMIC(Unrelated)
};
// Counts its own ends, so a test can see that an object of the wrong kind was deleted.
class Counted : public CObject {
    FW_DECLARE_DYNCREATE(Counted)
public:
    ~Counted() override { ++ended; }
    // Shared by all Counted objects, so a test sets it to 0 before it counts.
    static int ended;
};
int Counted::ended = 0;
// Each line names the direct base of its class, and IsKindOf climbs by these links. If Level2
// named CObject here, the Level2IsLevel1 case would fail.
FW_IMPLEMENT_DYNCREATE(Level1, CObject)
FW_IMPLEMENT_DYNCREATE(Level2, Level1)
FW_IMPLEMENT_DYNAMIC(Unrelated, CObject)
FW_IMPLEMENT_DYNCREATE(Counted, CObject)

struct KindCase {
    const char *name;
    const CRuntimeClass *objectClass;
    const CRuntimeClass *askedClass;
    bool kindOf;
};

class KindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindOf, FollowsTheBaseChain) {
    const KindCase &c = GetParam();
    // The object comes from the run-time class and not from new, so the same test also shows that
    // the factory makes exactly the class it belongs to.
    CObject *object = c.objectClass->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), c.objectClass);
    EXPECT_EQ(object->IsKindOf(c.askedClass), c.kindOf);
    // Deleting through CObject is valid because its destructor is virtual, as the override on
    // Counted's destructor proves.
    delete object;
}

// The relation runs one way: a Level2 is a Level1, but a Level1 is not a Level2. A class that
// shares only the root CObject does not count as related either.
INSTANTIATE_TEST_SUITE_P(
    Classes, KindOf,
    ::testing::Values(KindCase{"SelfLevel2", FW_RUNTIME_CLASS(Level2), FW_RUNTIME_CLASS(Level2), true},
                      KindCase{"Level2IsLevel1", FW_RUNTIME_CLASS(Level2), FW_RUNTIME_CLASS(Level1), true},
                      KindCase{"Level2IsObject", FW_RUNTIME_CLASS(Level2), FW_RUNTIME_CLASS(CObject), true},
                      KindCase{"Level1IsNotLevel2", FW_RUNTIME_CLASS(Level1), FW_RUNTIME_CLASS(Level2), false},
                      KindCase{"Level2IsNotUnrelated", FW_RUNTIME_CLASS(Level2), FW_RUNTIME_CLASS(Unrelated), false}),
    [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });

TEST(KindOf, CreatedOfKindOnlyWhenTheObjectIsOne) {
    // The asked type may be a base of the class that is made: the pointer is a Level1, while the
    // object stays a full Level2.
    Level1 *made = CreateObjectOfKind<Level1>(FW_RUNTIME_CLASS(Level2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), FW_RUNTIME_CLASS(Level2));
    delete made;
    // The factory works here, but what it makes is a plain Level1, so the answer is null and not a
    // wrongly cast pointer.
    EXPECT_EQ(CreateObjectOfKind<Level2>(FW_RUNTIME_CLASS(Level1)), nullptr);
    EXPECT_EQ(CreateObjectOfKind<Level1>(FW_RUNTIME_CLASS(Unrelated)), nullptr); // no factory
    EXPECT_EQ(CreateObjectOfKind<Level1>(nullptr), nullptr);
    // Counted has a factory but is no Level1, so an object is made, found to be of the wrong kind
    // and deleted before null comes back. One object ended means a count of 1; a leaked object
    // would leave it at 0.
    Counted::ended = 0;
    EXPECT_EQ(CreateObjectOfKind<Level1>(FW_RUNTIME_CLASS(Counted)), nullptr);
    EXPECT_EQ(Counted::ended, 1);
}

TEST(KindOf, ClassWithoutFactoryIsNotCreated) {
    EXPECT_EQ(FW_RUNTIME_CLASS(Unrelated)->CreateObject(), nullptr);
    EXPECT_STREQ(FW_RUNTIME_CLASS(Level2)->className, "Level2");
}

struct AnswerCase {
    const char *name;
    int answer;
    unsigned style;
};

class MessageSinkAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageSinkAnswers, RecorderAnswersAndRecords) {
    const AnswerCase &c = GetParam();
    testsupport::MessageRecorder recorder;
    // The recorder gives this answer to both boxes below, whatever buttons they ask for.
    recorder.answer = c.answer;
    EXPECT_EQ(fw::MessageBox("Save changes?", c.style), c.answer);
    EXPECT_EQ(fw::MessageBoxById(IDS_BAD_BONES_FILE), c.answer);
    // An assertion and not an expectation, because the lines below index both entries.
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Save changes?");
    EXPECT_EQ(recorder.messages[0].style, c.style);
    EXPECT_EQ(recorder.messages[1].text, fw::LoadString(IDS_BAD_BONES_FILE));
    // MessageBoxById was called without a style, so a plain OK box is recorded even in the Yes, No
    // and Cancel cases.
    EXPECT_EQ(recorder.messages[1].style, unsigned(fw::kMbOk));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageSinkAnswers,
    ::testing::Values(AnswerCase{"Ok", fw::kIdOk, fw::kMbOk}, AnswerCase{"Yes", fw::kIdYes, fw::kMbYesNoCancel},
                      AnswerCase{"No", fw::kIdNo, fw::kMbYesNoCancel},
                      AnswerCase{"Cancel", fw::kIdCancel, fw::kMbYesNoCancel | fw::kMbIconWarning}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST(MessageSink, RecorderRestoresThePreviousSinks) {
    // Recorders nest like a stack. inner takes over messages and status texts while it lives, and
    // its end hands them back to outer, which must then hold the later ones and nothing from
    // inside the block.
    testsupport::MessageRecorder outer;
    {
        testsupport::MessageRecorder inner;
        fw::MessageBox("inner");
        fw::SetStatusText("bone");
        EXPECT_EQ(inner.messages.size(), 1u);
        EXPECT_EQ(inner.statusTexts, std::vector<std::string>{"bone"});
    }
    fw::MessageBox("outer");
    fw::SetStatusText("after");
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].text, "outer");
    EXPECT_EQ(outer.statusTexts, std::vector<std::string>{"after"});
}

TEST(StringTable, LooksUpByNumber) {
    EXPECT_EQ(fw::LoadString(IDS_IDLE_MESSAGE), "For Help, press F1");
    EXPECT_EQ(fw::LoadString(IDS_APP_TITLE), "Marovex");
    EXPECT_TRUE(fw::HasString(IDR_VORPELTYPE));
    // HasString is needed to tell a missing number from an entry, because LoadString answers an
    // empty string for an unknown number and reports no error.
    EXPECT_FALSE(fw::HasString(1));
    EXPECT_EQ(fw::LoadString(1), "");
}

} // namespace
