// An object's animation written as an MD2 file: planned, checked, warned about, then written whole.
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

// Every frame of animation for object into path, through the one file writer. Nothing is written
// when path is no file to write (a folder, device, pipe, dangling link, or a file the export reads:
// the object's model, skin or bones file, or one of alsoRead), when a limit is passed, when answer
// declines the warnings, or when the write fails; an existing file is replaced only once the new one
// is complete. frameCount, when given, receives the frames written.
Md2ExportCheck ExportMd2File(CModel &object, const anim::CAnimation &animation, const Md2ExportSettings &settings,
                             const std::string &path, const Md2WarningAnswer &answer,
                             std::int32_t *frameCount = nullptr, const std::vector<std::string> &alsoRead = {});

} // namespace doc
