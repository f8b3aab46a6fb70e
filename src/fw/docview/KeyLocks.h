// State of the Caps, Num and Scroll Lock keys, as the status bar's indicators show it.
#pragma once

#include <functional>

namespace fw {

struct KeyLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

using KeyLockQuery = std::function<KeyLockState()>;

// The keyboard's lock state; all off where the window system cannot tell.
KeyLockState QueryKeyLocks();
// Replaces the query (tests); empty restores the window system's. Answers the previous one.
KeyLockQuery SetKeyLockQuery(KeyLockQuery query);

} // namespace fw
