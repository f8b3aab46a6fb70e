// Toolbars 128 and 131: their buttons in order and their image strips.
#include "res/ProgramTables.h"
#include "res/ResourceIds.h"

#include <iterator>

namespace res {

namespace {

// Describes two toolbars as constant data: command numbers in button order, one button size shared
// by both, and an image strip path for each. The counts come from the arrays through std::size, so
// a changed list needs no second number edited.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

const unsigned fileButtons[] = {
    ID_FILE_NEW,    ID_FILE_OPEN,      ID_FILE_SAVE, kToolBarSeparator, ID_FRAMES_ADD,     ID_FRAMES_DELETE,
    ID_FRAMES_PLAY, kToolBarSeparator, ID_EDIT_COPY, ID_EDIT_PASTE,     kToolBarSeparator, ID_APP_ABOUT,
};

// The separators count as entries: 11 commands and 2 separators give this table a count of 13.
const unsigned toolButtons[] = {
    ID_TOOL_DEFAULT_SELECT, ID_TOOL_SELECT, ID_TOOL_MOVE,    ID_TOOL_ROTATE, ID_TOOL_SIZE,
    kToolBarSeparator,      ID_AXIS_X,      ID_AXIS_Y,       ID_AXIS_Z,      ID_AXIS_XY,
    kToolBarSeparator,      ID_BONES_ADD,   ID_BONES_DELETE,
};

} // namespace

// The strips live in the program's Qt resources (res/marovex.qrc).
const ToolBarTable kFileToolBar = {IDR_MAINFRAME,
                                   kButtonWidth,
                                   kButtonHeight,
                                   fileButtons,
                                   static_cast<int>(std::size(fileButtons)),
                                   ":/res/images/toolbar128.png"};
// A namespace-scope const is local to its file by default; the extern declaration in the included
// header is what lets others link to it.
const ToolBarTable kToolsToolBar = {IDR_TOOLS,
                                    kButtonWidth,
                                    kButtonHeight,
                                    toolButtons,
                                    static_cast<int>(std::size(toolButtons)),
                                    ":/res/images/toolbar131.png"};

} // namespace res
