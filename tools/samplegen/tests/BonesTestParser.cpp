// Line rules: header "BONES"; "#" starts a section; ";" lines and blank lines are skipped; else "KEYWORD value".
#include "BonesTestParser.h"

#include <cstdlib>
#include <sstream>

namespace {

// Reads bones text line by line into sections. ParseBonesForTest splits each line into keyword and
// value, and Attribute checks the value and stores it in the section opened last. The helpers
// report failure as false, to which ParseBonesForTest adds the line number, and out is assigned
// only once the whole text has passed.
bool Integer(const std::string &text, std::int32_t &value) {
    if (text.empty())
        return false;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size())
        return false;
    for (std::size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Only digits with an optional leading minus get this far, so the blanks and plus sign that
    // strtol would accept are already refused.
    value = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

// Exactly three numbers separated by single spaces.
bool Three(const std::string &text, Triple &value) {
    std::istringstream in(text);
    std::string token;
    std::size_t count = 0;
    while (std::getline(in, token, ' ')) {
        char *end = nullptr;
        // Two spaces in a row give an empty token, and a fourth number finds count at 3. The count
        // test also keeps the index below inside the array.
        if (token.empty() || count == 3)
            return false;
        value[count++] = std::strtof(token.c_str(), &end);
        // strtof stops at the first character it cannot use, so 1.5x leaves end at the x.
        if (*end != '\0')
            return false;
    }
    return count == 3;
}

bool Assign(const std::string &text, std::vector<std::int32_t> &indices) {
    std::istringstream in(text);
    std::string token;
    bool any = false;
    while (std::getline(in, token, ' ')) {
        std::int32_t index = 0;
        if (!Integer(token, index))
            return false;
        // Appends, so several ASSIGN lines in one section add up to a single list in file order.
        indices.push_back(index);
        any = true;
    }
    // getline yields no empty token after a final space, so 12 13 followed by a space would look
    // correct without this test.
    return any && text.back() != ' ';
}

template <typename T> bool Once(std::optional<T> &slot, const T &value) {
    // An attribute already set means a repeated line, which is refused rather than overwritten.
    if (slot)
        return false;
    slot = value;
    return true;
}

bool Attribute(BonesTestSection &section, const std::string &keyword, const std::string &value) {
    std::int32_t number = 0;
    Triple triple{};
    if (keyword == "ID")
        return Integer(value, number) && Once(section.id, number);
    if (keyword == "NAME")
        return !value.empty() && value.front() != ' ' && Once(section.name, value);
    if (keyword == "NUMBER")
        return Integer(value, number) && Once(section.number, number);
    if (keyword == "PARENT")
        return Integer(value, number) && Once(section.parent, number);
    if (keyword == "ASSIGN")
        return Assign(value, section.assign);
    // The keywords left all take three numbers, so the value is parsed before the keyword is
    // known; an unknown keyword fails here or at the end.
    if (!Three(value, triple))
        return false;
    if (keyword == "TRANS")
        return Once(section.trans, triple);
    if (keyword == "ROT")
        return Once(section.rot, triple);
    if (keyword == "ROT_MIN")
        return Once(section.rotMin, triple);
    if (keyword == "ROT_MAX")
        return Once(section.rotMax, triple);
    if (keyword == "SCALE")
        return Once(section.scale, triple);
    return false;
}

} // namespace

bool ParseBonesForTest(const std::string &text, BonesTestFile &out, std::string &error) {
    // getline returns a last line the same way with or without its line end, so this has to be
    // checked before splitting.
    if (text.empty() || text.back() != '\n') {
        error = "the last line has no line end";
        return false;
    }
    BonesTestFile file;
    std::istringstream in(text);
    std::string line;
    std::int32_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.find_first_of("\r\t") != std::string::npos) {
            error = where + "carriage return or tab";
            return false;
        }
        if (lineNumber == 1) {
            if (line != "BONES") {
                error = where + "header is not BONES";
                return false;
            }
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '#') {
            BonesTestSection section;
            // Both "# root" and "#root" give root, and a lone # gives an empty remark.
            section.remark = line.size() > 2 && line[1] == ' ' ? line.substr(2) : line.substr(1);
            file.sections.push_back(section);
            continue;
        }
        const std::size_t space = line.find(' ');
        // The section test must come before the call below, since back() needs at least one
        // section.
        if (file.sections.empty() || space == std::string::npos || space == 0 || line.back() == ' ') {
            error = where + "not a KEYWORD value line inside a section";
            return false;
        }
        if (!Attribute(file.sections.back(), line.substr(0, space), line.substr(space + 1))) {
            error = where + "bad, unknown or repeated attribute: " + line;
            return false;
        }
    }
    out = std::move(file);
    return true;
}
