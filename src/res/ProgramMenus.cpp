// Menus 128 and 129 item by item, with their separators.
#include "res/ProgramTables.h"
#include "res/ResourceIds.h"

#include <string>

namespace res {

namespace {

// Before the first update handler names a step.
const std::string kUndoItem = std::string("&Undo\t") + kUndoKeys;
// With "Ctrl+Y" in kRedoKeys this reads "&Redo\tCtrl+Y", so the shortcut shown follows the key in
// the accelerator table. The string is put together at run time and owns the characters that
// docEdit points to. It has to stay above docEdit, since objects in one source file are
// initialized in the order of their definitions.
const std::string kRedoItem = std::string("&Redo\t") + kRedoKeys;

// Menu 128.
const MenuItem mainFile[] = {
    MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
    MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
    MenuSeparator(),
    MenuCommand("P&rint Setup...", ID_FILE_PRINT_SETUP),
    MenuSeparator(),
    MenuCommand("Recent File", ID_FILE_MRU_FILE1, kMenuGrayed),
    MenuSeparator(),
    MenuCommand("E&xit", ID_APP_EXIT),
};
// These are the same command ids as the Toolbar and Status Bar items of docView, so one handler
// per id can serve both menus.
const MenuItem mainView[] = {
    MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
    MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR),
};
const MenuItem mainHelp[] = {
    MenuCommand("&Help Topics", ID_HELP_FINDER),
    MenuSeparator(),
    MenuCommand("&About Vorpelan...", ID_APP_ABOUT),
};
// MenuPopup stores a pointer to each item array and the length taken from its type, so the arrays
// have to be defined above this one. Separators count as items: mainFile gives 8, three of them
// separators.
const MenuItem mainBar[] = {
    MenuPopup("&File", mainFile),
    MenuPopup("&View", mainView),
    MenuPopup("&Help", mainHelp),
};

// Menu 129.
const MenuItem docFile[] = {
    MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
    MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
    MenuCommand("&Close", ID_FILE_CLOSE),
    MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
    MenuCommand("Save &As...", ID_FILE_SAVE_AS),
    MenuCommand("Export MD2...", ID_FILE_EXPORT_MD2),
    MenuCommand("Export glTF...", ID_FILE_EXPORT_GLTF),
    MenuSeparator(),
    MenuCommand("&Print...\tCtrl+P", ID_FILE_PRINT),
    MenuCommand("Print Pre&view", ID_FILE_PRINT_PREVIEW),
    MenuCommand("P&rint Setup...", ID_FILE_PRINT_SETUP),
    MenuSeparator(),
    MenuCommand("Recent File", ID_FILE_MRU_FILE1, kMenuGrayed),
    MenuSeparator(),
    MenuCommand("E&xit", ID_APP_EXIT),
};
// The first two texts point into kUndoItem and kRedoItem. Both strings are const and live as long
// as the program, so the pointers stay valid; a temporary string in their place would leave them
// dangling.
const MenuItem docEdit[] = {
    MenuCommand(kUndoItem.c_str(), ID_EDIT_UNDO),
    MenuCommand(kRedoItem.c_str(), ID_EDIT_REDO),
    MenuCommand("Undo &History", ID_EDIT_UNDO_HISTORY),
    MenuSeparator(),
    MenuCommand("&Copy\tCtrl+C", ID_EDIT_COPY),
    MenuCommand("&Paste\tCtrl+V", ID_EDIT_PASTE),
    MenuSeparator(),
    MenuCommand("Select &all\tA", ID_EDIT_SELECT_ALL),
    MenuCommand("&Deselect all\tN", ID_EDIT_DESELECT_ALL),
    MenuCommand("Select by &Name", ID_EDIT_SELECT_BY_NAME),
};
// What follows the tab is just text to show. The P that starts playback is bound in
// ProgramKeys.cpp, so the two have to be changed together.
const MenuItem docFrames[] = {
    MenuCommand("&Add", ID_FRAMES_ADD),
    MenuCommand("&Delete", ID_FRAMES_DELETE),
    MenuSeparator(),
    MenuCommand("&Properties", ID_FRAMES_PROPERTIES),
    MenuCommand("New &run...", ID_FRAMES_NEW_RUN),
    MenuCommand("Player &template", ID_FRAMES_PLAYER_TEMPLATE),
    MenuSeparator(),
    MenuCommand("&Play\tP", ID_FRAMES_PLAY),
};
const MenuItem docObjectsAdd[] = {
    MenuCommand("&Figure", ID_OBJECTS_ADD_FIGURE),
    MenuCommand("&Model", ID_OBJECTS_ADD_MODEL),
    MenuCommand("&Light", ID_OBJECTS_ADD_LIGHT),
};
// The marked letters differ from item to item, which is why some sit inside a word: A belongs to
// Assign vertices, so Add bone takes B, and R belongs to Rename, so Reparent takes P.
const MenuItem docObjectsBones[] = {
    MenuCommand("&Assign vertices", ID_BONES_ASSIGN_VERTICES),
    MenuCommand("Show assigned vertices", ID_BONES_SHOW_ASSIGNMENT),
    MenuSeparator(),
    MenuCommand("Add &bone\tIns", ID_BONES_ADD),
    MenuCommand("&Delete bone\tCtrl+Del", ID_BONES_DELETE),
    MenuCommand("Re&parent bone...", ID_BONES_REPARENT),
    MenuCommand("&Rename bone...\tF2", ID_BONES_RENAME),
    MenuSeparator(),
    MenuCommand("Assign to selected bone with &weight...", ID_BONES_ASSIGN_WEIGHT),
    MenuCommand("&Normalise weights", ID_BONES_NORMALISE),
    MenuCommand("&Colour vertices by bone", ID_BONES_COLOURS),
    MenuSeparator(),
    MenuCommand("&Save bones file...", ID_BONES_SAVE),
};
// Popups nest here: documentBar leads to this array, and this one to docObjectsAdd and
// docObjectsBones. A submenu's array must therefore come before the menu that opens it.
const MenuItem docObjects[] = {
    MenuPopup("&Add", docObjectsAdd),
    MenuCommand("&Delete", ID_OBJECTS_DELETE),
    MenuSeparator(),
    MenuCommand("Properties", ID_OBJECTS_PROPERTIES),
    MenuPopup("&Bones", docObjectsBones),
    MenuCommand("&IK", ID_OBJECTS_IK),
    MenuSeparator(), // the menu ends with it; the toolkit does not draw a trailing one
};
const MenuItem docTools[] = {
    MenuCommand("&Render", ID_TOOLS_RENDER),
    MenuCommand("&Configure Renderer", ID_TOOLS_CONFIGURE_RENDERER),
    MenuSeparator(),
    MenuCommand("&Options", ID_TOOLS_OPTIONS),
};
// One of these four alternatives starts out ticked. The flag is plain data and does not make the
// items exclude each other, so moving the default means moving the flag. Alt+1 to Alt+4 follow the
// order of the items.
const MenuItem docViewRenderMode[] = {
    MenuCommand("&Wireframe\tAlt+1", ID_VIEW_WIREFRAME, kMenuChecked),
    MenuCommand("&Wireframe (no back)\tAlt+2", ID_VIEW_WIREFRAME_NO_BACK),
    MenuCommand("&Shaded\tAlt+3", ID_VIEW_SHADED),
    MenuCommand("&Textured\tAlt+4", ID_VIEW_TEXTURED),
};
// As with the render modes, the tick marks the starting choice, here Left. These items mark no
// mnemonic letter.
const MenuItem docViewOrientation[] = {
    MenuCommand("Left\tCtrl+L", ID_VIEW_ORIENT_LEFT, kMenuChecked),
    MenuCommand("Right\tCtrl+R", ID_VIEW_ORIENT_RIGHT),
    MenuCommand("Top\tCtrl+T", ID_VIEW_ORIENT_TOP),
    MenuCommand("Bottom\tCtrl+B", ID_VIEW_ORIENT_BOTTOM),
    MenuCommand("Front\tCtrl+F", ID_VIEW_ORIENT_FRONT),
    MenuCommand("Back\tCtrl+K", ID_VIEW_ORIENT_BACK),
};
// One item a line, as the menu shows them.
// clang-format off
const MenuItem docView[] = {
    MenuPopup("&Render Mode", docViewRenderMode),
    MenuPopup("Orientation", docViewOrientation),
    MenuCommand("&Frame All\tF", ID_VIEW_FRAME_ALL),
    MenuCommand("Frame &Selected\tShift+F", ID_VIEW_FRAME_SELECTED),
    MenuCommand("&Grid", ID_VIEW_GRID),
    MenuCommand("&Axes", ID_VIEW_AXES),
    MenuSeparator(),
    MenuCommand("&Onion Skin", ID_VIEW_ONION_SKIN),
    MenuCommand("T&imeline", ID_VIEW_TIMELINE, kMenuChecked),
    MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
    MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR),
};
// clang-format on
const MenuItem docWindow[] = {
    MenuCommand("&New View", ID_WINDOW_NEW),
    MenuCommand("&Cascade", ID_WINDOW_CASCADE),
    MenuCommand("&Tile", ID_WINDOW_TILE_HORZ),
    MenuCommand("&Arrange Icons", ID_WINDOW_ARRANGE),
};
const MenuItem docHelp[] = {
    MenuCommand("&Help Topics", ID_HELP_FINDER),
    MenuSeparator(),
    MenuCommand("&About Marovex...", ID_APP_ABOUT),
};
// The eight popups appear in this order along the bar, reading each source row from left to right.
const MenuItem documentBar[] = {
    MenuPopup("&File", docFile),       MenuPopup("&Edit", docEdit),   MenuPopup("&Frames", docFrames),
    MenuPopup("&Objects", docObjects), MenuPopup("&Tools", docTools), MenuPopup("&View", docView),
    MenuPopup("&Window", docWindow),   MenuPopup("&Help", docHelp),
};

} // namespace

// The table holds the address of mainBar and its count of 3, so the private arrays above stay
// reachable through it from other source files. IDR_MAINFRAME is also the id of the accelerator
// table in ProgramKeys.cpp and of the dialog bar's template.
const MenuTable kMainFrameMenu = Menu(IDR_MAINFRAME, mainBar);
// Whoever walks the tree follows items and itemCount down through the popups; a command or
// separator has a null items pointer and a count of 0. The Undo and Redo texts below it exist once
// this file's run-time initialization is done, so the initializer of a global in another source
// file should not read them.
const MenuTable kDocumentMenu = Menu(IDR_VORPELTYPE, documentBar);

} // namespace res
