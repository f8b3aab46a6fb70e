// The export's steps in order, and the atomic write at their end.
#include "doc/md2export/Md2ExportFile.h"

#include "export/Md2ObjectExport.h"
#include "export/Md2Writer.h"
#include "mesh/Model.h"

#include <QSaveFile>

namespace doc {

Md2ExportCheck ExportMd2File(CModel &object, const anim::CAnimation &animation, const Md2ExportSettings &settings,
                             const std::string &path, const Md2WarningAnswer &answer, std::int32_t *frameCount) {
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
    const Md2ExportCheck written = WriteFileAtomically(path, bytes);
    if (written.Ok() && frameCount)
        *frameCount = static_cast<std::int32_t>(plan.model.frames.size());
    return written;
}

Md2ExportCheck WriteFileAtomically(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    QSaveFile file(QString::fromStdString(path));
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char *>(bytes.data()), size) == size &&
        file.commit())
        return {};
    const std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    return {Md2ExportError::WriteFailed, "Could not write " + path + ": " + reason + "."};
}

} // namespace doc
