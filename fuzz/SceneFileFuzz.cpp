// libFuzzer target: any bytes as a scene file; what the reader takes, the writer must write back readably.
#include "doc/scenefile/SceneJson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    doc::SceneRecord scene;
    if (!doc::ReadSceneJson(reinterpret_cast<const char *>(data), size, scene).ok())
        return 0;
    // A scene the reader accepted and the writer wrote must read again, and write the same bytes.
    const QByteArray once = doc::WriteSceneJson(scene);
    doc::SceneRecord again;
    if (!doc::ReadSceneJson(once.constData(), static_cast<std::size_t>(once.size()), again).ok())
        __builtin_trap();
    if (doc::WriteSceneJson(again) != once)
        __builtin_trap();
    return 0;
}
