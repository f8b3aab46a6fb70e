// Lookup of the program's menu, accelerator and toolbar tables by resource number.
#pragma once

#include "res/MenuTable.h"

namespace fw {

// Installs the tables (not owned, kept for the program's life); null removes them.
void SetResourceTables(const res::ResourceTables *tables);
// The table with id, or null.
const res::MenuTable *FindMenu(unsigned id);
const res::AcceleratorTable *FindAccelerators(unsigned id);
const res::ToolBarTable *FindToolBar(unsigned id);

} // namespace fw
