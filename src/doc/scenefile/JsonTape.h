// A JSON text read into one flat array of values, accepting what Qt's JSON reader accepts, without a tree of
// containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace doc {

enum class JsonType : std::uint8_t { Null, Bool, Number, String, Array, Object };

// One value of the text. A container's members follow it; next skips them all. A list of numbers
// alone keeps them in the tape's number array instead (most of a scene file is such lists).
struct JsonNode {
    std::uint32_t next = 0;      // index of the node after this value and everything inside it
    std::uint32_t keyAt = 0;     // an object's member: where its key's text starts
    std::uint32_t keyLength = 0; // and its length in bytes
    JsonType type = JsonType::Null;
    bool flag = false;       // Bool: its value; Array: its numbers are packed
    bool keyDecoded = false; // the key's text is in the tape's own buffer, its escapes read
    bool textDecoded = false;
    union {
        double number;
        struct {
            std::uint32_t at, length;
        } text;
        struct {
            std::uint32_t count; // Array, Object: the values inside
            std::uint32_t first; // packed Array: its first number's index in the number array
        } list;
    };
    JsonNode() : number(0.0) {}
};

class CJsonTape;

// A value of a tape, or no value (a member an object does not have).
class CJsonValue {
public:
    CJsonValue() = default;
    CJsonValue(const CJsonTape *tape, std::uint32_t index) : tape(tape), index(index) {}

    bool isUndefined() const { return tape == nullptr; }
    // A number of a packed list stands for itself: no node, index marked by kPacked.
    static constexpr std::uint32_t kPacked = 0x80000000u;
    bool isNull() const { return Is(JsonType::Null); }
    bool isBool() const { return Is(JsonType::Bool); }
    bool isDouble() const { return Is(JsonType::Number); }
    bool isString() const { return Is(JsonType::String); }
    bool isArray() const { return Is(JsonType::Array); }
    bool isObject() const { return Is(JsonType::Object); }

    bool toBool() const { return isBool() && Node().flag; }
    double toDouble() const;
    // The text of a string, escapes read, as UTF-8; empty for anything else.
    std::string_view text() const;
    std::string toString() const { return std::string(text()); }
    // The key of an object's member, as items() gives them; empty for anything else.
    std::string_view key() const;

    // Values inside an array or object (0 for anything else).
    std::size_t size() const { return isArray() || isObject() ? Node().list.count : 0; }
    // An object's member of that key, the last one where the key comes twice (as Qt keeps it).
    CJsonValue value(std::string_view key) const;
    bool contains(std::string_view key) const { return !value(key).isUndefined(); }
    // The i-th value inside an array: at once in a list of numbers, by walking in any other.
    CJsonValue at(std::size_t i) const;

    // The values inside an array (or an object), in order: for (CJsonValue item : list.items()).
    class Iterator {
    public:
        Iterator(const CJsonTape *tape, std::uint32_t index) : tape(tape), index(index) {}
        CJsonValue operator*() const { return CJsonValue(tape, index); }
        Iterator &operator++();
        bool operator!=(const Iterator &other) const { return index != other.index; }

    private:
        const CJsonTape *tape;
        std::uint32_t index;
    };
    struct Range {
        Iterator from, to;
        Iterator begin() const { return from; }
        Iterator end() const { return to; }
    };
    Range items() const;

private:
    bool Is(JsonType type) const;
    const JsonNode &Node() const;

    const CJsonTape *tape = nullptr;
    std::uint32_t index = 0;
};

// Why a text was refused, in the terms of Qt's QJsonParseError (the caller asks Qt for its words).
enum class JsonTapeError { None, Syntax, TooDeep, TooLarge };

class CJsonTape {
public:
    // Containers inside containers, as deep as Qt's reader takes them.
    static constexpr int kMaxDepth = 1024;

    // Reads the whole text; on failure the tape is empty and error says why, offset where. The
    // values' texts point into data, which must stay unchanged while they are used.
    bool Read(const char *data, std::size_t size);
    JsonTapeError error() const { return failure; }
    std::size_t errorOffset() const { return failureAt; }

    // The first value (the document's top); undefined when nothing was read.
    CJsonValue root() const { return nodes.empty() ? CJsonValue() : CJsonValue(this, 0); }

private:
    friend class CJsonValue;
    class CParser;

    std::string_view Text(bool decoded, std::uint32_t at, std::uint32_t length) const {
        return std::string_view((decoded ? decodedTexts.data() : source) + at, length);
    }

    const char *source = nullptr;
    std::vector<JsonNode> nodes;
    std::vector<double> numbers; // the packed lists' numbers
    std::string decodedTexts;    // strings and keys with escapes, read
    JsonTapeError failure = JsonTapeError::None;
    std::size_t failureAt = 0;
};

// Asked for every field the scene reader checks: kept inline.
inline const JsonNode &CJsonValue::Node() const { return tape->nodes[index]; }
inline bool CJsonValue::Is(JsonType type) const {
    if (index & kPacked)
        return tape && type == JsonType::Number;
    return tape && Node().type == type;
}

inline double CJsonValue::toDouble() const {
    if (tape && (index & kPacked))
        return tape->numbers[index & ~kPacked];
    return isDouble() ? Node().number : 0.0;
}

} // namespace doc
