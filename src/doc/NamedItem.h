// One entry of the document's second list: an object holding a single name.
#pragma once

#include "fw/core/Object.h"

#include <string>

class CNamedItem : public CObject {
public:
    std::string name; // starts empty
};
