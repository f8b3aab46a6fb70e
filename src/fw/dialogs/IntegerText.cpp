// Strict decimal integer parsing for the dialogs' integer fields.
#include "fw/dialogs/IntegerText.h"

#include "fw/core/Text.h"

#include <climits>

namespace fw {

int ParseInteger(const std::string &text, int &value) {
    const std::string digits = Trim(text);
    std::string::size_type position = 0;
    bool negative = false;
    if (position < digits.size() && (digits[position] == '+' || digits[position] == '-')) {
        negative = digits[position] == '-';
        ++position;
    }
    if (position == digits.size())
        return 0;

    // Accumulated as a magnitude in a wider type so that INT_MIN is accepted and overflow caught.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; position < digits.size(); ++position) {
        const char c = digits[position];
        if (c < '0' || c > '9')
            return 0;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return 0;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return 1;
}

} // namespace fw
