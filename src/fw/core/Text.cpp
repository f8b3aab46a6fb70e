// Text helpers; white space is what the C library's isspace says it is.
#include "fw/core/Text.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace fw {

namespace {
// The cast is needed because isspace takes only unsigned char values and EOF; a plain char above
// 127, such as a UTF-8 byte, may be negative.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
} // namespace

std::string_view TrimLeftView(std::string_view text) {
    std::size_t start = 0;
    // The bound is tested before the character is read. Text of nothing but white space runs start
    // up to size(), where substr still answers an empty view.
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    return text.substr(start);
}

std::string_view TrimRightView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string TrimLeft(const std::string &text) { return std::string(TrimLeftView(text)); }

std::string TrimRight(const std::string &text) { return std::string(TrimRightView(text)); }

std::string Trim(const std::string &text) { return TrimLeft(TrimRight(text)); }

std::string ToUpper(const std::string &text) {
    std::string upper = text;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

int Find(const std::string &text, const std::string &what, int start) {
    // A start equal to the length is allowed, so an empty what is found at the very end; one past
    // that answers -1.
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    std::size_t at = text.find(what, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string FillPlaceholders(const std::string &text, const std::vector<std::string> &arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Just one digit is read, so "%12" is argument 1 followed by a "2". With arguments {"3",
        // "7"}, "%1 of %2" becomes "3 of 7", while "%3" falls through and is copied character by
        // character.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < arguments.size()) {
                out += arguments[index];
                // Steps onto the digit; the loop's own increment then passes it. Inserted text is
                // never scanned again.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Format(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring call works on a copy and args is
    // still at its start for the real one.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    // A negative result (a formatting error) or zero leaves the answer empty.
    if (needed > 0) {
        // One byte more than needed, for the terminating null that vsnprintf writes and assign
        // leaves out.
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return out;
}

} // namespace fw
