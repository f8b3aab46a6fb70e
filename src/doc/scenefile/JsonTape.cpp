// JSON text to a flat tape: one pass, every container's size and depth checked, numbers and strings read as Qt reads
// them.
#include "doc/scenefile/JsonTape.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <new>

namespace doc {

namespace {

constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();
// Offsets on the tape are 32-bit.
constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max() - 1;

// Powers of ten a double holds exactly: a decimal of at most 15 digits divided by one is rounded once.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactDigits = 15;
constexpr int kMaxIntegerDigits = 18; // within a 64-bit integer

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The length of the well-formed UTF-8 sequence at text (not ASCII), or 0: no overlong forms, no
// surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(const unsigned char *text, const unsigned char *end) {
    const unsigned char lead = text[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - text) < length || text[1] < low || text[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (text[i] < 0x80 || text[i] > 0xbf)
            return 0;
    return length;
}

} // namespace

// Recursive descent over the text, one node per value in the order the values come.
class CJsonTape::CParser {
public:
    CParser(CJsonTape &tape, const char *data, std::size_t size)
        : tape(tape), at(data), begin(data), end(data + size) {}

    bool Document() {
        // Qt's reader skips a UTF-8 byte order mark.
        if (end - at >= 3 && std::memcmp(at, "\xef\xbb\xbf", 3) == 0)
            at += 3;
        SkipSpace();
        if (at == end || (*at != '{' && *at != '['))
            return Fail();
        if (!Value(0))
            return false;
        SkipSpace();
        return at == end || Fail();
    }

    std::size_t offset() const { return static_cast<std::size_t>(at - begin); }
    JsonTapeError error = JsonTapeError::None;

private:
    bool Fail(JsonTapeError why = JsonTapeError::Syntax) {
        if (error == JsonTapeError::None)
            error = why;
        return false;
    }

    void SkipSpace() {
        while (at != end) {
            if (*at == ' ')
                SkipSpaces();
            else if (*at == '\n' || *at == '\r' || *at == '\t')
                ++at;
            else
                return;
        }
    }

    // A run of spaces, the indentation that is most of a written file's white space: eight at a time.
    void SkipSpaces() {
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t other = word ^ kEightSpaces; // non-zero bytes: not a space
            if (other != 0) {
                at += __builtin_ctzll(other) / 8;
                return;
            }
            at += 8;
        }
#endif
        while (at != end && *at == ' ')
            ++at;
    }

    // The node for the value starting here, its key (if any) already read by the caller.
    std::uint32_t NewNode(JsonType type) {
        tape.nodes.emplace_back();
        tape.nodes.back().type = type;
        tape.nodes.back().keyAt = key.at;
        tape.nodes.back().keyLength = key.length;
        tape.nodes.back().keyDecoded = key.decoded;
        key = {};
        return static_cast<std::uint32_t>(tape.nodes.size() - 1);
    }

    void Close(std::uint32_t node) { tape.nodes[node].next = static_cast<std::uint32_t>(tape.nodes.size()); }

    bool Value(int depth) {
        if (at == end)
            return Fail();
        switch (*at) {
        case '{':
            return Object(depth + 1);
        case '[':
            return Array(depth + 1);
        case '"': {
            const std::uint32_t node = NewNode(JsonType::String);
            TextSpan text;
            if (!String(text))
                return false;
            JsonNode &string = tape.nodes[node];
            string.text.at = text.at;
            string.text.length = text.length;
            string.textDecoded = text.decoded;
            Close(node);
            return true;
        }
        case 't':
            return Literal("true", JsonType::Bool, true);
        case 'f':
            return Literal("false", JsonType::Bool, false);
        case 'n':
            return Literal("null", JsonType::Null, false);
        default:
            return Number();
        }
    }

    bool Literal(const char *word, JsonType type, bool flag) {
        const std::size_t length = std::strlen(word);
        if (static_cast<std::size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
            return Fail();
        at += length;
        const std::uint32_t node = NewNode(type);
        tape.nodes[node].flag = flag;
        Close(node);
        return true;
    }

    bool Object(int depth) {
        if (depth > kMaxDepth)
            return Fail(JsonTapeError::TooDeep);
        const std::uint32_t node = NewNode(JsonType::Object);
        ++at;
        std::uint32_t count = 0;
        SkipSpace();
        if (at != end && *at == '}') {
            ++at;
        } else {
            while (true) {
                SkipSpace();
                if (at == end || *at != '"')
                    return Fail();
                TextSpan name;
                if (!String(name))
                    return false;
                SkipSpace();
                if (at == end || *at != ':')
                    return Fail();
                ++at;
                SkipSpace();
                key = name;
                if (!Value(depth) || !Counted(count))
                    return false;
                SkipSpace();
                if (at == end)
                    return Fail();
                if (*at++ == '}')
                    break;
                if (at[-1] != ',')
                    return Fail();
            }
        }
        tape.nodes[node].list.count = count;
        Close(node);
        return true;
    }

    // A value that is read as a number (Qt reads anything that is no container, text or word so).
    static bool StartsNumber(char c) { return c != '{' && c != '[' && c != '"' && c != 't' && c != 'f' && c != 'n'; }

    bool Array(int depth) {
        if (depth > kMaxDepth)
            return Fail(JsonTapeError::TooDeep);
        const std::uint32_t node = NewNode(JsonType::Array);
        ++at;
        std::uint32_t count = 0;
        // Numbers go straight to the number array while the list holds nothing else; at its first
        // other value they become nodes, as every value of such a list is.
        bool numbersOnly = true;
        const std::size_t first = tape.numbers.size();
        SkipSpace();
        if (at != end && *at == ']') {
            ++at;
            numbersOnly = false;
        } else {
            while (true) {
                SkipSpace();
                if (numbersOnly && at != end && StartsNumber(*at)) {
                    double value = 0.0;
                    if (!ScanNumber(value) || !Counted(count))
                        return false;
                    tape.numbers.push_back(value);
                } else {
                    if (numbersOnly)
                        UnpackNumbers(first);
                    numbersOnly = false;
                    if (!Value(depth) || !Counted(count))
                        return false;
                }
                SkipSpace();
                if (at == end)
                    return Fail();
                if (*at++ == ']')
                    break;
                if (at[-1] != ',')
                    return Fail();
            }
        }
        tape.nodes[node].list.count = count;
        if (numbersOnly) {
            if (tape.numbers.size() >= CJsonValue::kPacked)
                return Fail(JsonTapeError::TooLarge);
            tape.nodes[node].flag = true;
            tape.nodes[node].list.first = static_cast<std::uint32_t>(first);
        }
        Close(node);
        return true;
    }

    // The numbers from first on, as nodes of the list being read.
    void UnpackNumbers(std::size_t first) {
        for (std::size_t i = first; i < tape.numbers.size(); ++i) {
            const std::uint32_t node = NewNode(JsonType::Number);
            tape.nodes[node].number = tape.numbers[i];
            Close(node);
        }
        tape.numbers.resize(first);
    }

    bool Counted(std::uint32_t &count) {
        if (count == kNoIndex - 1 || tape.nodes.size() >= CJsonValue::kPacked)
            return Fail(JsonTapeError::TooLarge);
        ++count;
        return true;
    }

    bool Number() {
        double value = 0.0;
        if (!ScanNumber(value))
            return false;
        const std::uint32_t node = NewNode(JsonType::Number);
        tape.nodes[node].number = value;
        Close(node);
        return true;
    }

    // A number as Qt scans one: '-', digits (one 0 alone), '.', digits, 'e', a sign, digits; each
    // part may be empty, the whole must be a number that is finite and not rounded away to zero.
    bool ScanNumber(double &value) {
        const char *start = at;
        bool negative = false;
        if (at != end && *at == '-') {
            negative = true;
            ++at;
        }
        const char *digits = at;
        if (at != end && *at == '0')
            ++at;
        else
            while (at != end && IsDigit(*at))
                ++at;
        const char *point = at;
        const char *fractionEnd = at;
        if (at != end && *at == '.') {
            ++at;
            while (at != end && IsDigit(*at))
                ++at;
            fractionEnd = at;
        }
        bool exponent = false;
        if (at != end && (*at == 'e' || *at == 'E')) {
            exponent = true;
            ++at;
            if (at != end && (*at == '-' || *at == '+'))
                ++at;
            while (at != end && IsDigit(*at))
                ++at;
        }
        // A number running to the end of the text is not followed by what must close its container.
        if (at == end)
            return Fail();
        return NumberValue(start, digits, point, fractionEnd, exponent, negative, value) || Fail();
    }

    bool NumberValue(const char *start, const char *digits, const char *point, const char *fractionEnd, bool exponent,
                     bool negative, double &value) const {
        const int wholeDigits = static_cast<int>(point - digits);
        const int fractionDigits = fractionEnd > point ? static_cast<int>(fractionEnd - point - 1) : 0;
        // Short decimals without an exponent, as the files mostly hold, are exact integers divided
        // once by an exact power of ten: correctly rounded without the general conversion.
        // Qt keeps a whole number as an integer, which has no negative zero: zero is always +0.
        if (!exponent && wholeDigits + fractionDigits > 0 && wholeDigits + fractionDigits <= kMaxExactDigits) {
            std::int64_t mantissa = 0;
            for (const char *c = digits; c != point; ++c)
                mantissa = mantissa * 10 + (*c - '0');
            for (const char *c = point + 1; c < fractionEnd; ++c)
                mantissa = mantissa * 10 + (*c - '0');
            value = static_cast<double>(negative ? -mantissa : mantissa);
            if (fractionDigits > 0)
                value /= kExactPowersOfTen[fractionDigits];
            return true;
        }
        if (!exponent && fractionEnd == point && wholeDigits > 0 && wholeDigits <= kMaxIntegerDigits) {
            std::int64_t whole = 0;
            for (const char *c = digits; c != point; ++c)
                whole = whole * 10 + (*c - '0');
            value = static_cast<double>(negative ? -whole : whole);
            return true;
        }
        // Out of range (beyond a double, or below its smallest step) is refused, as Qt refuses it.
        const std::from_chars_result read = std::from_chars(start, at, value);
        if (value == 0.0)
            value = 0.0;
        return read.ec == std::errc() && read.ptr == at;
    }

    struct TextSpan {
        std::uint32_t at = 0, length = 0;
        bool decoded = false;
    };

    // A string from its opening quote: a span of the source when it has no escapes, else read
    // into the tape's buffer. Its UTF-8 must be well-formed.
    bool String(TextSpan &text) {
        ++at;
        const char *start = at;
        while (at != end && *at != '"' && *at != '\\') {
            if (static_cast<unsigned char>(*at) < 0x80) {
                ++at;
                continue;
            }
            const std::size_t length =
                Utf8Length(reinterpret_cast<const unsigned char *>(at), reinterpret_cast<const unsigned char *>(end));
            if (length == 0)
                return Fail();
            at += length;
        }
        if (at == end)
            return Fail();
        if (*at == '"') {
            text = {static_cast<std::uint32_t>(start - begin), static_cast<std::uint32_t>(at - start), false};
            ++at;
            return true;
        }
        return EscapedString(start, text);
    }

    bool EscapedString(const char *start, TextSpan &text) {
        std::string &out = tape.decodedTexts;
        const std::size_t first = out.size();
        out.append(start, static_cast<std::size_t>(at - start));
        char32_t pendingHigh = 0; // an escaped high surrogate waiting for its low half
        auto flushHigh = [&] {
            // A surrogate without its other half becomes '?', as Qt's UTF-8 of such a text has it.
            if (pendingHigh)
                out += '?';
            pendingHigh = 0;
        };
        while (at != end && *at != '"') {
            if (*at != '\\') {
                flushHigh();
                std::size_t length = 1;
                if (static_cast<unsigned char>(*at) >= 0x80) {
                    length = Utf8Length(reinterpret_cast<const unsigned char *>(at),
                                        reinterpret_cast<const unsigned char *>(end));
                    if (length == 0)
                        return Fail();
                }
                out.append(at, length);
                at += length;
                continue;
            }
            if (++at == end)
                return Fail();
            const unsigned char escaped = static_cast<unsigned char>(*at++);
            char32_t code = escaped; // any other character stands for itself, as Qt reads it
            switch (escaped) {
            case 'b':
                code = '\b';
                break;
            case 'f':
                code = '\f';
                break;
            case 'n':
                code = '\n';
                break;
            case 'r':
                code = '\r';
                break;
            case 't':
                code = '\t';
                break;
            case 'u': {
                if (end - at < 4)
                    return Fail();
                code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = HexDigit(*at++);
                    if (digit < 0)
                        return Fail();
                    code = code << 4 | static_cast<char32_t>(digit);
                }
                break;
            }
            default:
                break;
            }
            if (IsLowSurrogate(code) && pendingHigh) {
                AppendUtf8(out, 0x10000 + ((pendingHigh - 0xd800) << 10) + (code - 0xdc00));
                pendingHigh = 0;
                continue;
            }
            flushHigh();
            if (IsHighSurrogate(code))
                pendingHigh = code;
            else if (IsLowSurrogate(code))
                out += '?';
            else
                AppendUtf8(out, code);
        }
        flushHigh();
        if (at == end)
            return Fail();
        ++at;
        if (out.size() > kMaxText)
            return Fail(JsonTapeError::TooLarge);
        text = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(out.size() - first), true};
        return true;
    }

    CJsonTape &tape;
    const char *at;
    const char *const begin;
    const char *const end;
    TextSpan key; // the key of the member whose value comes next
};

bool CJsonTape::Read(const char *data, std::size_t size) {
    nodes.clear();
    numbers.clear();
    decodedTexts.clear();
    source = data;
    failure = JsonTapeError::None;
    failureAt = 0;
    if (size > kMaxText) {
        failure = JsonTapeError::TooLarge;
        return false;
    }
    CParser parser(*this, data, size);
    try {
        // A written file holds a number in about ten bytes, and another value in some fifty: a
        // guess that spares most regrowth.
        numbers.reserve(size / 10);
        nodes.reserve(size / 40);
        if (parser.Document())
            return true;
        failure = parser.error;
    } catch (const std::bad_alloc &) {
        failure = JsonTapeError::TooLarge; // more values than memory holds
    }
    failureAt = parser.offset();
    // A refused text keeps no memory.
    std::vector<JsonNode>().swap(nodes);
    std::vector<double>().swap(numbers);
    std::string().swap(decodedTexts);
    return false;
}

std::string_view CJsonValue::text() const {
    if (!isString())
        return {};
    const JsonNode &node = Node();
    return tape->Text(node.textDecoded, node.text.at, node.text.length);
}

std::string_view CJsonValue::key() const {
    if (!tape || (index & kPacked))
        return {};
    const JsonNode &node = Node();
    return tape->Text(node.keyDecoded, node.keyAt, node.keyLength);
}

CJsonValue CJsonValue::value(std::string_view key) const {
    if (!isObject())
        return {};
    CJsonValue found;
    const std::uint32_t last = Node().next;
    for (std::uint32_t member = index + 1; member < last; member = tape->nodes[member].next) {
        const JsonNode &node = tape->nodes[member];
        if (node.keyLength != key.size())
            continue;
        // Keys are a few letters: compared here rather than through a call.
        const char *text = tape->Text(node.keyDecoded, node.keyAt, node.keyLength).data();
        std::size_t i = 0;
        while (i < key.size() && text[i] == key[i])
            ++i;
        if (i == key.size())
            found = CJsonValue(tape, member);
    }
    return found;
}

CJsonValue CJsonValue::at(std::size_t i) const {
    if (!isArray() || i >= Node().list.count)
        return {};
    const JsonNode &list = Node();
    if (list.flag)
        return CJsonValue(tape, kPacked | (list.list.first + static_cast<std::uint32_t>(i)));
    // Values with nothing inside them follow one another.
    if (list.next == index + 1 + list.list.count)
        return CJsonValue(tape, index + 1 + static_cast<std::uint32_t>(i));
    std::uint32_t item = index + 1;
    for (; i > 0; --i)
        item = tape->nodes[item].next;
    return CJsonValue(tape, item);
}

CJsonValue::Iterator &CJsonValue::Iterator::operator++() {
    index = (index & kPacked) ? index + 1 : tape->nodes[index].next;
    return *this;
}

CJsonValue::Range CJsonValue::items() const {
    if (!isArray() && !isObject())
        return {Iterator(tape, 0), Iterator(tape, 0)};
    const JsonNode &node = Node();
    if (node.type == JsonType::Array && node.flag)
        return {Iterator(tape, kPacked | node.list.first),
                Iterator(tape, kPacked | (node.list.first + node.list.count))};
    return {Iterator(tape, index + 1), Iterator(tape, node.next)};
}

} // namespace doc
