// The largest texture side the tests hold skins to, as a view passes its context's limit.
#pragma once

#include <cstdint>

namespace testsupport {

// What every context on these machines takes (Mesa's software renderer).
constexpr std::int32_t kTestMaxTextureSize = 16384;

} // namespace testsupport
