// The scene reader's JSON tape: it takes exactly the texts Qt's reader takes, with the same values, and refuses the
// rest.
#include "doc/scenefile/JsonTape.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

using doc::CJsonTape;
using doc::CJsonValue;

// Where ours and Qt's value differ, or empty: types, numbers to the bit, texts byte for byte, members by key.
std::string Difference(const CJsonValue &ours, const QJsonValue &qt, const std::string &where) {
    // Comparing bit patterns instead of using == tells -0.0 from 0.0, which == treats as equal, so
    // the case with {"a": -0} really checks the sign. The copy through memcpy is the well-defined
    // way to read a double's bytes as an integer.
    const auto bits = [](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    // Qt's type picks the branch and ours has to match it. Each branch asks ours for its type
    // before its value, so a wrong type is reported as a difference and not read as some default.
    switch (qt.type()) {
    case QJsonValue::Null:
        return ours.isNull() ? "" : where + ": not null";
    case QJsonValue::Bool:
        return ours.isBool() && ours.toBool() == qt.toBool() ? "" : where + ": not the same flag";
    case QJsonValue::Double:
        return ours.isDouble() && bits(ours.toDouble()) == bits(qt.toDouble())
                   ? ""
                   : where + ": " + std::to_string(ours.toDouble()) + " against " + std::to_string(qt.toDouble());
    case QJsonValue::String:
        return ours.isString() && ours.toString() == qt.toString().toStdString() ? "" : where + ": not the same text";
    case QJsonValue::Array: {
        const QJsonArray list = qt.toArray();
        // The sizes must agree before the loop below, because it walks our items and uses the same
        // index into Qt's list.
        if (!ours.isArray() || ours.size() != static_cast<std::size_t>(list.size()))
            return where + ": not a list of the same size";
        qsizetype i = 0;
        for (const CJsonValue item : ours.items()) {
            // The path grows with each level, so a mismatch deep inside reads like "top.a[2]: not
            // null". The first difference found ends the whole comparison.
            if (const std::string d = Difference(item, list.at(i), where + "[" + std::to_string(i) + "]"); !d.empty())
                return d;
            // By position, the same value as in order (its insides compared above).
            const CJsonValue byPosition = ours.at(static_cast<std::size_t>(i));
            if (byPosition.isArray() != item.isArray() || byPosition.size() != item.size() ||
                byPosition.toDouble() != item.toDouble() || byPosition.text() != item.text())
                return where + " at " + std::to_string(i) + ": not the value in order";
            ++i;
        }
        return "";
    }
    case QJsonValue::Object: {
        const QJsonObject object = qt.toObject();
        if (!ours.isObject())
            return where + ": not an object";
        std::set<std::string> keys;
        // Looking up each of Qt's keys in ours proves that none is missing and that each value
        // matches. For a key given twice it also proves that our lookup settles on the same value
        // as Qt's.
        for (const QString &key : object.keys()) {
            const std::string name = key.toStdString();
            keys.insert(name);
            if (const std::string d = Difference(ours.value(name), object.value(key), where + "." + name); !d.empty())
                return d;
        }
        // No member Qt does not have (a key twice counts once there).
        std::set<std::string> ourKeys;
        // The set folds repeats: members a, a, b of {"a": 1, "a": [2], "b": 3} become {a, b},
        // equal to Qt's keys. A key that only ours has would make the sets differ.
        for (const CJsonValue member : ours.items())
            ourKeys.insert(std::string(member.key()));
        return ourKeys == keys ? "" : where + ": other members";
    }
    default:
        return where + ": a value Qt does not give";
    }
}

// When the two readers agree, exactly one flag is set; when they disagree, both stay false and
// difference says which one took the text. bothTake can stand beside a difference in the values,
// so a test has to look at both.
struct Agreement {
    bool bothTake = false;
    bool bothRefuse = false;
    std::string difference;
};

Agreement Compare(const std::string &text) {
    CJsonTape tape;
    const bool ours = tape.Read(text.data(), text.size());
    QJsonParseError error{};
    // Building the byte array with an explicit size hands Qt the same bytes as ours, including a
    // zero byte inside or after the text.
    const QJsonDocument qt =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    const bool theirs = error.error == QJsonParseError::NoError;
    Agreement result;
    result.bothRefuse = !ours && !theirs;
    result.bothTake = ours && theirs;
    // Values are compared only when both readers took the text; if both refused, difference stays
    // empty. A Qt document holds either an object or a list at the top, so it is wrapped as a
    // value to start the recursion.
    if (ours != theirs)
        result.difference = ours ? "taken, Qt refuses it" : "refused, Qt takes it";
    else if (ours)
        result.difference =
            Difference(tape.root(), qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()), "top");
    return result;
}

// The expected outcome is written down as well as compared with Qt, so a case fails even if both
// readers change their answer together. The name also becomes part of the test's name and must
// stay unique once its punctuation is replaced.
struct Case {
    const char *name;
    std::string text;
    bool taken;
};

// A std::string made from the pointer alone would stop at the first zero byte. With size 9, the
// eight characters of {"a": 1} keep the zero byte that follows them.
std::string Bytes(const char *text, std::size_t size) { return std::string(text, size); }

// Raw literals leave JSON escapes for the reader to decode, while ordinary literals put real bytes
// such as \xc3 into the text. The number cases sit on rounding edges: 3e-324 rounds up to the
// smallest double and is taken, 2e-324 rounds to zero and is refused, yet 0e-400 is taken because
// its digits are zero.
const Case kCases[] = {
    {"plain values", R"({"a": [1, -2.5, true, false, null, "x", {}, []], "b": {"c": {"d": [0]}}})", true},
    {"a list at the top", R"([1, 2, 3])", true},
    {"lists of lists and of objects that end in numbers",
     R"({"a": [{"b": 1}, {"c": [2, 3]}], "d": [[1, 2], [3], []], "e": [1, [2]], "f": [[1], 2], "g": [{"h": 1}, {"i": 2}]})",
     true},
    {"white space of all four kinds", "{\"a\"\t:\r\n1 }", true},
    {"a form feed is not white space", "{\"a\":\f1}", false},
    {"a byte order mark before the text", "\xef\xbb\xbf{\"a\": 1}", true},
    {"nothing", "", false},
    {"a number at the top", "1", false},
    {"a text at the top", "\"x\"", false},
    {"garbage after the text", R"({"a": 1} x)", false},
    {"a second object after the first", R"({"a": 1}{})", false},
    {"a zero byte after the text", Bytes("{\"a\": 1}\0", 9), false},
    {"negative zero", R"({"a": -0, "b": -0.0, "c": -0e5})", true},
    {"a leading zero", R"({"a": 01})", false},
    {"a point without digits after it", R"({"a": 1.})", true},
    {"a point without digits before it", R"({"a": .5, "b": -.5})", true},
    {"a point alone", R"({"a": .})", false},
    {"a minus alone", R"({"a": -})", false},
    {"a plus sign", R"({"a": +1})", false},
    {"an exponent without digits", R"({"a": 1e})", false},
    {"an exponent sign without digits", R"({"a": 1e+})", false},
    {"an exponent without a number", R"({"a": e5})", false},
    {"an exponent after a point", R"({"a": 1.e5, "b": 1E-2})", true},
    {"huge numbers beyond a double", R"({"a": 1e999})", false},
    {"the largest double", R"({"a": 1.7976931348623157e308})", true},
    {"just past the largest double", R"({"a": 1.7976931348623159e308})", false},
    {"a number rounded away to zero", R"({"a": 1e-400})", false},
    {"the smallest step of a double", R"({"a": 4.9e-324, "b": 3e-324})", true},
    {"below half the smallest step", R"({"a": 2e-324})", false},
    {"zero with a huge exponent", R"({"a": 0e-400, "b": 0.000e999})", true},
    {"integers past 64 bits", R"({"a": 123456789012345678901234567890, "b": -9223372036854775809})", true},
    {"integers past a double's exact range", R"({"a": 9007199254740993, "b": 18446744073709551616})", true},
    {"long decimals", R"({"a": 0.30000000000000004441, "b": 123456789012345678901234567890e-10})", true},
    {"sixteen to eighteen digits", R"({"a": 1234567890123456, "b": -123456789012345678, "c": 0.1234567890123456})",
     true},
    {"a number running to the end", R"({"a": 1)", false},
    {"NaN", R"({"a": NaN})", false},
    {"a literal cut short", R"({"a": tru})", false},
    {"a literal with more letters", R"({"a": falsey})", false},
    {"escapes", R"({"a": "\"\\\/\b\f\n\r\t", "b": "\u00e9\u20ac"})", true},
    {"an unknown escape stands for its letter", R"({"a": "\x\q"})", true},
    {"a short \\u escape", R"({"a": "\u12"})", false},
    {"a \\u escape with a letter that is not hex", R"({"a": "\u12G4"})", false},
    {"a surrogate pair", R"({"a": "\uD83D\uDE00"})", true},
    {"lone surrogates", R"({"a": "\ud800", "b": "\ude00x", "c": "\ud83dx", "d": "\ud83d\ud83d\ude00"})", true},
    {"an escaped zero byte", R"({"a": "\u0000x"})", true},
    {"a raw control character", "{\"a\": \"\x01\"}", true},
    {"an escaped byte above ASCII", "{\"a\": \"\\\xc3\xa9\"}", false},
    {"an escaped lead byte alone", "{\"a\": \"\\\xc3\"}", true},
    {"UTF-8 text", "{\"a\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbf\"}", true},
    {"an overlong form", "{\"a\": \"\xc0\xaf\"}", false},
    {"an encoded surrogate", "{\"a\": \"\xed\xa0\x80\"}", false},
    {"past U+10FFFF", "{\"a\": \"\xf4\x90\x80\x80\"}", false},
    {"a cut sequence", "{\"a\": \"\xe2\x82\"}", false},
    {"a stray continuation byte", "{\"a\": \"\x80\"}", false},
    {"a lead byte at the end of the text", "{\"a\": \"\xc3", false},
    {"an escaped key", R"({"a\u0062": 1})", true},
    {"a key twice: the last one counts", R"({"a": 1, "a": [2], "b": 3})", true},
    {"a key that is not a text", R"({a: 1})", false},
    {"a key without a value", R"({"a"})", false},
    {"a key without a colon", R"({"a" 1})", false},
    {"a comma before the end of an object", R"({"a": 1,})", false},
    {"a comma before the end of a list", R"({"a": [1,]})", false},
    {"two values without a comma", R"({"a": [1 2]})", false},
    {"a comma alone in a list", R"({"a": [,]})", false},
    {"an unterminated text", R"({"a": "x)", false},
    {"an unterminated list", R"({"a": [1, 2)", false},
    {"a list closed by a brace", R"({"a": [1}})", false},
};

class JsonTapeAgainstQt : public ::testing::TestWithParam<Case> {};

TEST_P(JsonTapeAgainstQt, TakesWhatQtTakesWithTheSameValues) {
    const Case &c = GetParam();
    const Agreement agreement = Compare(c.text);
    EXPECT_EQ(agreement.difference, "");
    // A disagreement leaves both flags false, so it fails here whichever outcome was expected. The
    // message names the unwanted outcome for this case.
    EXPECT_EQ(c.taken ? agreement.bothTake : agreement.bothRefuse, true) << (c.taken ? "refused" : "taken");
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonTapeAgainstQt, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name;
                             // The cast matters because std::isalnum is undefined for a negative
                             // char other than EOF.
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The outer object closes only with the last character, so no shorter prefix is a complete
// document. The text mixes an escape, an exponent, literals and nesting so that the cuts fall
// inside each of them.
TEST(JsonTape, EveryCutOfADocumentIsRefusedAsQtRefusesIt) {
    const std::string whole = R"({"objects": [{"kind": "figure", "name": "f\u00e9", "weights": [0, 0.5, 12, 1e-3],)"
                              R"( "parent": null, "on": true, "off": false, "x": -1.25E+2}], "views": []})";
    const Agreement full = Compare(whole);
    // If the whole text were refused, the refusals of its cuts would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(full.bothTake);
    EXPECT_EQ(full.difference, "");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Agreement cut = Compare(whole.substr(0, length));
        EXPECT_TRUE(cut.bothRefuse) << "cut at " << length << ": " << cut.difference;
    }
}

TEST(JsonTape, NestsAsDeeplyAsQtAndNoDeeper) {
    struct Depth {
        int levels;
        bool taken;
    };
    for (const Depth depth : {Depth{1, true}, Depth{1024, true}, Depth{1025, false}, Depth{100000, false}}) {
        for (const char *brackets : {"[]", "{}"}) {
            std::string text;
            // The innermost pair is itself one level, so the loops start at 1: three levels give
            // [[[]]] or {"a":{"a":{}}}.
            for (int i = 1; i < depth.levels; ++i)
                text += brackets[0] == '[' ? "[" : "{\"a\":";
            text += brackets;
            for (int i = 1; i < depth.levels; ++i)
                text += brackets[1];
            const Agreement agreement = Compare(text);
            EXPECT_EQ(depth.taken ? agreement.bothTake : agreement.bothRefuse, true)
                << depth.levels << " levels of " << brackets << ": " << agreement.difference;
            CJsonTape tape;
            // Compare reports only that both refused. Reading again on a tape of its own shows the
            // reason, so a refusal for depth can't be confused with one for syntax.
            if (!depth.taken) {
                EXPECT_FALSE(tape.Read(text.data(), text.size()));
                EXPECT_EQ(tape.error(), doc::JsonTapeError::TooDeep) << depth.levels << " levels of " << brackets;
            }
        }
    }
}

TEST(JsonTape, ValuesAreFoundByKeyAndPositionAndRefusedTextsLeaveNothing) {
    const std::string text = R"({"list": [{"a": 1}, [2, 3], 4, "five"], "k": 1, "k": 2, "n\u0061me": "x"})";
    CJsonTape tape;
    ASSERT_TRUE(tape.Read(text.data(), text.size()));
    const CJsonValue top = tape.root();
    const CJsonValue list = top.value("list");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(0).value("a").toDouble(), 1.0);
    EXPECT_EQ(list.at(1).at(1).toDouble(), 3.0);
    EXPECT_EQ(list.at(2).toDouble(), 4.0);
    EXPECT_EQ(list.at(3).text(), "five");
    // The list has positions 0 to 3, so 4 is the first one past the end and gives an undefined
    // value.
    EXPECT_TRUE(list.at(4).isUndefined());
    EXPECT_EQ(top.value("k").toDouble(), 2.0);
    EXPECT_EQ(top.value("name").text(), "x");
    EXPECT_FALSE(top.contains("nam"));
    EXPECT_TRUE(top.value("list").value("a").isUndefined()); // a list has no members by key
    EXPECT_TRUE(top.value("k").value("a").isUndefined());

    // The unknown escape \q is accepted, so reading gets past it and fails only at 3e999, which is
    // too large for a double. The tape still holds the earlier text at this point.
    const std::string bad = R"({"a": [1, 2, "x\q", 3e999]})";
    EXPECT_FALSE(tape.Read(bad.data(), bad.size()));
    EXPECT_EQ(tape.error(), doc::JsonTapeError::Syntax);
    // The number starts at offset 20 and is five characters long, so the error is reported at 25,
    // just past its last digit.
    EXPECT_EQ(tape.errorOffset(), bad.find("3e999") + 5);
    // Neither the values read before the failure nor those of the earlier successful text remain
    // reachable from the root.
    EXPECT_TRUE(tape.root().isUndefined());
}

} // namespace
