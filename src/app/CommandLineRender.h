// "--render": a scene's animation rendered to PNG files without a window or display.
#pragma once

#include "app/ProgramCommandLine.h"

namespace app {

// Reads the scene, renders the frames asked for through its first view's camera (a new view's,
// Left, when it keeps none) on an EGL context of its own, and says what it wrote on standard
// output. Messages go to standard error. Answers 0 once every frame is written, else
// kExitExportFailed.
int RunRender(const RenderCommandRequest &request);

} // namespace app
