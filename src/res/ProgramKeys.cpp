// Accelerator table 128: the program's keys, active under both menus.
#include "res/ProgramTables.h"
#include "res/ResourceIds.h"

namespace res {

namespace {

// Letters and Space act without a modifier.
const AcceleratorEntry keys[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},
    {kUndoKeys, ID_EDIT_UNDO},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {kRedoKeys, ID_EDIT_REDO},
    {"Ctrl+Shift+Z", ID_EDIT_REDO},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Del", ID_EDIT_CUT},
    {"Del", ID_OBJECTS_DELETE},
    {"F1", ID_HELP},
    {"Shift+F1", ID_CONTEXT_HELP},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Alt+1", ID_VIEW_WIREFRAME},
    {"Alt+2", ID_VIEW_WIREFRAME_NO_BACK},
    {"Alt+3", ID_VIEW_SHADED},
    {"Alt+4", ID_VIEW_TEXTURED},
    {"Ctrl+L", ID_VIEW_ORIENT_LEFT},
    {"Ctrl+R", ID_VIEW_ORIENT_RIGHT},
    {"Ctrl+T", ID_VIEW_ORIENT_TOP},
    {"Ctrl+B", ID_VIEW_ORIENT_BOTTOM},
    // B is Bottom's: Back takes its last letter.
    {"Ctrl+F", ID_VIEW_ORIENT_FRONT},
    {"Ctrl+K", ID_VIEW_ORIENT_BACK},
    {"F", ID_VIEW_FRAME_ALL},
    {"Shift+F", ID_VIEW_FRAME_SELECTED},
    {"A", ID_EDIT_SELECT_ALL},
    {"N", ID_EDIT_DESELECT_ALL},
    {"Esc", ID_TOOL_DEFAULT_SELECT},
    {"Space", ID_TOOL_SELECT},
    {"M", ID_TOOL_MOVE},
    {"R", ID_TOOL_ROTATE},
    {"S", ID_TOOL_SIZE},
    {"X", ID_AXIS_X},
    {"Y", ID_AXIS_Y},
    {"Z", ID_AXIS_Z},
    {"P", ID_FRAMES_PLAY},
    {"Ins", ID_BONES_ADD},
    {"Ctrl+Del", ID_BONES_DELETE},
    {"F2", ID_BONES_RENAME},
};

} // namespace

// Accelerators takes the number of entries from the array's type, so a key added to the list above
// is counted without further change. The table stores the address of that list and not a copy,
// which holds because the list has static storage. Several keys may name one command, as Ctrl+C
// and Ctrl+Ins both do for Copy. The shortcuts that menu items show after their tab are separate
// text in ProgramMenus.cpp, except those of Undo and Redo, which are built from the same kUndoKeys
// and kRedoKeys as the entries here.
const AcceleratorTable kMainFrameKeys = Accelerators(IDR_MAINFRAME, keys);

} // namespace res
