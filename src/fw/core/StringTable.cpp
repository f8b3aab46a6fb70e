// String-table lookup over the resource table of res/.
#include "fw/core/StringTable.h"

#include "res/StringTable.h"

namespace fw {

std::string LoadString(unsigned id) {
    const char *text = res::FindString(id);
    return text ? std::string(text) : std::string();
}

bool HasString(unsigned id) { return res::FindString(id) != nullptr; }

} // namespace fw
