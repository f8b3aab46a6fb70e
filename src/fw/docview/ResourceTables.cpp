// Table lookup by resource number over the tables installed at start-up.
#include "fw/docview/ResourceTables.h"

namespace fw {

namespace {

// Holds one pointer to the installed set of tables, through which the Find functions search; until
// SetResourceTables is called, each of them answers null.
const res::ResourceTables *installed = nullptr;

// Linear search: the first entry with the id wins, and a null array counts as empty.
template <typename Table> const Table *FindIn(const Table *tables, int count, unsigned id) {
    for (int i = 0; tables && i < count; ++i)
        if (tables[i].id == id)
            return &tables[i];
    return nullptr;
}

} // namespace

// Stores only the pointer, so the tables must outlive their use.
void SetResourceTables(const res::ResourceTables *tables) { installed = tables; }

const res::MenuTable *FindMenu(unsigned id) {
    return installed ? FindIn(installed->menus, installed->menuCount, id) : nullptr;
}

const res::AcceleratorTable *FindAccelerators(unsigned id) {
    return installed ? FindIn(installed->accelerators, installed->acceleratorCount, id) : nullptr;
}

const res::ToolBarTable *FindToolBar(unsigned id) {
    return installed ? FindIn(installed->toolBars, installed->toolBarCount, id) : nullptr;
}

} // namespace fw
