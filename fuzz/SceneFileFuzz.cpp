// libFuzzer target: any bytes as a scene file; JSON taken as Qt takes it, what is read written back readably.
#include "doc/scenefile/JsonTape.h"
#include "doc/scenefile/SceneJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The reader's JSON tape takes exactly the texts Qt's JSON reader takes.
    doc::CJsonTape tape;
    QJsonParseError error{};
    QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                            &error);
    if (tape.Read(reinterpret_cast<const char *>(data), size) != (error.error == QJsonParseError::NoError))
        __builtin_trap();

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
