// String-table lookup by number.
#pragma once

#include <string>

namespace fw {

// The text of string resource id; empty when the table has none.
std::string LoadString(unsigned id);
// True when the table holds id.
bool HasString(unsigned id);

} // namespace fw
