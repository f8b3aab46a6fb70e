// libFuzzer target: any bytes as the import child's reply; what the editor takes must travel the reply form again
// unchanged.
#include "import/ImportStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    import::ImportedScene scene;
    if (!import::DecodeScene(data, size, scene).empty())
        return 0;
    // A scene the reader accepted, written, must read again and write the same bytes.
    const std::vector<std::uint8_t> once = import::EncodeScene(scene);
    import::ImportedScene again;
    if (!import::DecodeScene(once.data(), once.size(), again).empty())
        __builtin_trap();
    if (import::EncodeScene(again) != once)
        __builtin_trap();
    return 0;
}
