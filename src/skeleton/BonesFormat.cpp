// The number syntax of bones-file values, independent of the user's locale.
#include "skeleton/BonesFormat.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace bonesformat {

std::int32_t ReadInteger(const std::string &text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

int ReadThreeNumbers(const std::string &text, float values[3]) {
    // The application may run under a locale whose decimal point is a comma; files use '.'.
    static const locale_t numericC = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = numericC ? uselocale(numericC) : static_cast<locale_t>(nullptr);
    float read[3] = {values[0], values[1], values[2]};
    const int count = std::sscanf(text.c_str(), "%f %f %f", &read[0], &read[1], &read[2]);
    if (numericC)
        uselocale(previous);
    const int stored = count > 0 ? count : 0;
    for (int i = 0; i < stored; ++i)
        values[i] = read[i];
    return stored;
}

} // namespace bonesformat
