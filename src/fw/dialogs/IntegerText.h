// Reading a decimal integer typed into a dialog field.
#pragma once

#include <string>

namespace fw {

// 1 and value set when text is an optional sign and decimal digits, blanks around it allowed,
// within the 32-bit range; 0 (value untouched) otherwise, the empty text included.
int ParseInteger(const std::string &text, int &value);

} // namespace fw
