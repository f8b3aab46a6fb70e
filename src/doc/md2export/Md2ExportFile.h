// An object's animation written as an MD2 file: planned, checked, warned about, then replaced atomically.
#pragma once

#include "anim/Animation.h"
#include "export/Md2ExportCheck.h"
#include "export/Md2ExportSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CModel;

namespace doc {

// Decides on the warnings an export raised (skin sizes, player frames): true goes on.
using Md2WarningAnswer = std::function<bool(const std::vector<std::string> &warnings)>;

// Every frame of animation for object into path. Nothing is written when a limit is passed, when
// answer declines the warnings, or when the file cannot be written; an existing file is replaced
// only once the new one is complete. frameCount, when given, receives the frames written.
Md2ExportCheck ExportMd2File(CModel &object, const anim::CAnimation &animation, const Md2ExportSettings &settings,
                             const std::string &path, const Md2WarningAnswer &answer,
                             std::int32_t *frameCount = nullptr);

// bytes into path through QSaveFile: the old file stays whole until the new one is complete.
Md2ExportCheck WriteFileAtomically(const std::string &path, const std::vector<std::uint8_t> &bytes);

} // namespace doc
