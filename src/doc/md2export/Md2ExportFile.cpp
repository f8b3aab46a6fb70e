// The export's steps in order: the output path first, the write through the one file writer last.
#include "doc/md2export/Md2ExportFile.h"

#include "doc/ObjectFiles.h"
#include "export/Md2ObjectExport.h"
#include "export/Md2PlayerName.h"
#include "export/Md2Writer.h"
#include "fw/core/FileWriter.h"
#include "mesh/Model.h"

#include <filesystem>

namespace doc {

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
    if (!plan.warnings.empty() && !(answer && answer(plan.warnings)))
        return {Md2ExportError::Declined, "The export was cancelled."};
    std::vector<std::uint8_t> bytes;
    const Md2ExportCheck encoded = EncodeMd2(plan.model, settings.box, bytes);
    if (!encoded.Ok())
        return encoded;
    if (const fw::FileWriteError error = fw::WriteWholeFile(path, bytes.data(), bytes.size(), inputs); !error.Ok())
        return {Md2ExportError::WriteFailed, "Could not write " + path + ": " + error.reason + "."};
    if (done)
        *done = {static_cast<std::int32_t>(plan.model.frames.size()), plan.model.skinWidth, plan.model.skinHeight};
    return {};
}

std::string Md2ExportDoneText(const Md2ExportDone &done) {
    return (done.frames == 1 ? std::string("1 frame") : std::to_string(done.frames) + " frames") + ", skin " +
           std::to_string(done.skinWidth) + " x " + std::to_string(done.skinHeight);
}

} // namespace doc
