// "--export-md2" and "--export-gltf": a scene's figures or models written without a window or display.
#pragma once

#include "app/ProgramCommandLine.h"

namespace app {

// Reads the scene, picks the object, exports every animation frame. Messages (the scene's, the
// export's, its warnings, which do not stop it) go to standard error. Answers the exit code:
// 0 once the file is written, kExitExportFailed otherwise.
int RunMd2Export(const Md2ExportRequest &request);

// "--export-gltf": the scene with its keyframes read, the objects picked (one, or all with
// --all), the file written; what the file cannot hold exactly is said on standard error.
int RunGltfExport(const GltfExportRequest &request);

} // namespace app
