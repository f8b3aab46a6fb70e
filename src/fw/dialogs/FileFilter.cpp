// Parses dialog filter strings and writes them as name filters.
#include "fw/dialogs/FileFilter.h"

#include "fw/core/Text.h"

namespace fw {

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kPatternSeparator = ';';
const char kAnyName[] = "*.*";
const char kAnyFile[] = "*";

// Keeps empty fields, which ParseFileFilter relies on to see the end of the list: "a||" gives "a",
// "" and "". Empty text gives one empty field.
std::vector<std::string> Split(const std::string &text, char separator) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Blanks around a pattern are removed and empty pieces dropped, so "*.a; ;*.b" gives two patterns.
std::vector<std::string> SplitPatterns(const std::string &field) {
    std::vector<std::string> patterns;
    for (const std::string &piece : Split(field, kPatternSeparator)) {
        std::string pattern = Trim(piece);
        if (!pattern.empty())
            patterns.push_back(pattern);
    }
    return patterns;
}

// "Models (*.md2)" -> "Models": the dialog shows the real patterns in their place.
std::string WithoutPatternList(const std::string &description) {
    std::string text = TrimRight(description);
    if (!text.empty() && text.back() == ')') {
        // Searches from the end, so that only the last group goes: "Maps (old) (*.map)" becomes
        // "Maps (old)". A closing parenthesis without an opening one leaves the text as it is.
        std::string::size_type open = text.rfind('(');
        if (open != std::string::npos)
            text = TrimRight(text.substr(0, open));
    }
    return text;
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string &filter) {
    std::vector<FileFilter> filters;
    if (filter.empty())
        return filters;
    const std::vector<std::string> fields = Split(filter, kFieldSeparator);
    // Takes the fields in pairs; a last field without a partner is ignored. "Text|*.txt|All Files
    // (*.*)|*.*||" splits into six fields: the pairs at 0 and 2 are kept, and the empty field at 4
    // ends the loop.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty())
            break;
        std::vector<std::string> patterns = SplitPatterns(fields[i + 1]);
        if (patterns.empty())
            break;
        filters.push_back({fields[i], patterns});
    }
    return filters;
}

std::vector<std::string> NameFiltersFor(const std::vector<FileFilter> &filters) {
    std::vector<std::string> nameFilters;
    for (const FileFilter &filter : filters) {
        std::string patterns;
        for (const std::string &pattern : filter.patterns) {
            if (!patterns.empty())
                patterns += ' ';
            // Only a pattern that is exactly "*.*" is replaced; one such as "*.md2" passes
            // unchanged.
            patterns += pattern == kAnyName ? kAnyFile : pattern;
        }
        std::string description = WithoutPatternList(filter.description);
        // "All Files (*.*)" with the pattern "*.*" comes out as "All Files (*)". A description
        // that was nothing but its pattern list is empty by now, and the parenthesised patterns
        // then stand alone, without a leading space.
        nameFilters.push_back(description.empty() ? "(" + patterns + ")" : description + " (" + patterns + ")");
    }
    return nameFilters;
}

} // namespace fw
