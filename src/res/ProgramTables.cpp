// The set of the program's tables, gathered on first use.
#include "res/ProgramTables.h"

#include <iterator>

namespace res {

const ResourceTables &ProgramTables() {
    // Built on first call, so the tables of the other files are certainly initialised.
    static const MenuTable menus[] = {kMainFrameMenu, kDocumentMenu};
    static const AcceleratorTable accelerators[] = {kMainFrameKeys};
    static const ToolBarTable toolBars[] = {kFileToolBar, kToolsToolBar};
    static const ResourceTables tables = {menus,        static_cast<int>(std::size(menus)),
                                          accelerators, static_cast<int>(std::size(accelerators)),
                                          toolBars,     static_cast<int>(std::size(toolBars))};
    return tables;
}

} // namespace res
