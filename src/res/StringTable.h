// The string table: resource number to text.
#pragma once

namespace res {

// The text of string id, or null when the table has none.
const char *FindString(unsigned id);

} // namespace res
