// Where the project's sample files are, for the tests that load them.
#pragma once

#include <string>

namespace testsupport {

// A file of the samples folder by name.
inline std::string SamplePath(const char *name) { return std::string(MAROVEX_SAMPLES_DIR) + "/" + name; }

} // namespace testsupport
