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

// Decides on the warnings an export raised (skin sizes, player frames, engine memory): true goes on.
using Md2WarningAnswer = std::function<bool(const std::vector<std::string> &warnings)>;

// What a written file holds, for the words that say it was written.
struct Md2ExportDone {
    std::int32_t frames = 0;
    std::int32_t skinWidth = 0; // the skin size its header and texture coordinates are in
    std::int32_t skinHeight = 0;
};

// Every frame of animation for object into path, through the one file writer. Nothing is written
// when path is no file to write (a folder, device, pipe, dangling link, or a file the export reads:
// the object's model, skin or bones file, or one of alsoRead), when a limit is passed, when answer
// declines the warnings, or when the write fails; an existing file is replaced only once the new one
// is complete. done, when given, receives what was written.
Md2ExportCheck ExportMd2File(CModel &object, const anim::CAnimation &animation, const Md2ExportSettings &settings,
                             const std::string &path, const Md2WarningAnswer &answer, Md2ExportDone *done = nullptr,
                             const std::vector<std::string> &alsoRead = {});

// "11 frames, skin 256 x 256": what done holds, in words.
std::string Md2ExportDoneText(const Md2ExportDone &done);

} // namespace doc
