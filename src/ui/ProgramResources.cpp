// Registration of the resource file compiled into this library.
#include "ui/ProgramResources.h"

#include <QtGlobal>

// Outside any namespace, as the resource compiler's initialiser is.
static void InitMarovexResources() { Q_INIT_RESOURCE(marovex); }

namespace ui {

void LoadProgramResources() {
    // A static library's resources are not registered until someone asks for them.
    static const bool loaded = (InitMarovexResources(), true);
    (void)loaded;
}

} // namespace ui
