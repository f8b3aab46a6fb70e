// The export's steps in order: the output path first, the write through the one file writer last.
#include "doc/md2export/Md2ExportFile.h"

#include "doc/ObjectFiles.h"
#include "export/Md2EngineMemory.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2PlayerName.h"
#include "export/Md2SkinName.h"
#include "export/Md2Writer.h"
#include "fw/core/FileIO.h"
#include "fw/core/FileWriter.h"
#include "mesh/Md2Format.h"
#include "mesh/Model.h"

#include <filesystem>

namespace doc {

namespace {

// The skin file copied beside the MD2 file under the last part of the name the file gives it;
// nothing to do when it is that file already.
Md2ExportCheck WriteSkinBeside(const std::string &skinPath, const std::string &md2Path, const std::string &skinName) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const std::string target =
        (fs::absolute(md2Path, ignored).parent_path() / Md2SkinFileName(skinName)).lexically_normal().string();
    if (fs::equivalent(skinPath, target, ignored))
        return {};
    fw::FileBytes bytes;
    if (fw::ReadWholeFile(skinPath, bytes) != fw::FileReadResult::Ok)
        return {Md2ExportError::WriteFailed,
                "The MD2 file was written, but its skin " + skinPath + " could not be read to write it beside it."};
    if (const fw::FileWriteError error = fw::WriteWholeFile(target, bytes.data(), bytes.size(), {md2Path, skinPath});
        !error.Ok())
        return {Md2ExportError::WriteFailed,
                "The MD2 file was written, but not its skin: could not write " + target + ": " + error.reason + "."};
    return {};
}

} // namespace

Md2ExportCheck ExportMd2File(CModel &object, const anim::CAnimation &animation, const Md2ExportSettings &settings,
                             const std::string &path, const Md2WarningAnswer &answer, Md2ExportDone *done,
                             const std::vector<std::string> &alsoRead) {
    std::vector<std::string> inputs = alsoRead;
    AppendFilesReadBy(object, inputs);
    // Refused before the work and the questions, not after them.
    if (const fw::FileWriteError refusal = fw::CheckOutputPath(path, inputs); !refusal.Ok())
        return {Md2ExportError::WriteFailed, "Could not write " + path + ": " + refusal.reason + "."};
    if (settings.skinName == Md2SkinNameStyle::PlayerFolder) {
        // Without a name of its own the player takes the name of the MD2 file's folder.
        std::error_code ignored;
        const std::string player = settings.playerName.empty()
                                       ? std::filesystem::absolute(path, ignored).parent_path().filename().string()
                                       : settings.playerName;
        if (!IsPlayerName(player))
            return {Md2ExportError::BadPlayerName, PlayerNameRefusal(player)};
    }
    Md2ExportPlan plan;
    const Md2ExportCheck planned = PlanMd2Export(object, AnimationFrames(animation, object), settings, path, plan);
    if (!planned.Ok())
        return planned;
    std::vector<std::uint8_t> bytes;
    const Md2ExportCheck encoded = EncodeMd2(plan.model, settings.box, bytes);
    if (!encoded.Ok())
        return encoded;
    // The engines' memory is known only once the file's sections are.
    const Md2FileLayout layout{static_cast<std::int64_t>(bytes.size()),
                               static_cast<std::int32_t>(plan.model.frames.size()),
                               static_cast<std::int64_t>(md2::kFrameHeaderSize) +
                                   static_cast<std::int64_t>(md2::kPackedVertexSize) * plan.model.vertexCount};
    for (std::string &warning : Md2MemoryWarnings(layout))
        plan.warnings.push_back(std::move(warning));
    if (!plan.warnings.empty() && !(answer && answer(plan.warnings)))
        return {Md2ExportError::Declined, "The export was cancelled."};
    if (const fw::FileWriteError error = fw::WriteWholeFile(path, bytes.data(), bytes.size(), inputs); !error.Ok())
        return {Md2ExportError::WriteFailed, "Could not write " + path + ": " + error.reason + "."};
    if (settings.writeSkin && !object.skinPath.empty() && !plan.model.skins.empty()) {
        const Md2ExportCheck skin = WriteSkinBeside(object.skinPath, path, plan.model.skins.front());
        if (!skin.Ok())
            return skin;
    }
    if (done)
        *done = {static_cast<std::int32_t>(plan.model.frames.size()), plan.model.skinWidth, plan.model.skinHeight};
    return {};
}

std::string Md2ExportDoneText(const Md2ExportDone &done) {
    return (done.frames == 1 ? std::string("1 frame") : std::to_string(done.frames) + " frames") + ", skin " +
           std::to_string(done.skinWidth) + " x " + std::to_string(done.skinHeight);
}

} // namespace doc
