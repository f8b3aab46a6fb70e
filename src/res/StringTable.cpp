// The string table's texts, by number.
#include "res/StringTable.h"

#include "res/ResourceIds.h"

#include <algorithm>
#include <iterator>

namespace res {

namespace {

struct StringEntry {
    unsigned id;
    const char *text;
};

// Kept sorted by id for the binary search below.
const StringEntry strings[] = {
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDR_MAINFRAME, "Marovex"},
    {IDR_VORPELTYPE, "\nani\nani\nAnimation Files (*.ani)\n.ani\nVorpelan.Document\nani Animation"},
    {IDS_BAD_MODEL, "Error while loading model file.\nNot a valid model."},
    {IDS_NO_GL_RESOURCE,
     "Unable to create OpenGL resource?\nPlease make sure that OpenGL is properly installed, check that the maximum "
     "resolution/colours has been selected for your display driver and make sure that no other application uses the "
     "display memory!"},
    {IDS_BAD_BONE_DEFINITION, "Bad bone definition.\nA link was not found or an attribute was missing."},
    {IDS_BONE_COUNT_MISMATCH, "Number of bones does not match the NUMBER attribute."},
    {IDS_VIEW_LEFT, "Left"},
    {IDS_VIEW_RIGHT, "Right"},
    {IDS_VIEW_TOP, "Top"},
    {IDS_VIEW_BOTTOM, "Bottom"},
    {IDS_VIEW_CUSTOM, "Custom"},
    {IDS_BAD_BONES_FILE, "Not a correctly formatted bones definition file."},
    {ID_OBJECTS_DELETE, "Delete model from project\nDelete"},
    {ID_OBJECTS_ADD_MODEL, "Add a model to the project\nAdd model"},
    {ID_VIEW_WIREFRAME, "Show as wireframe\nWireframe"},
    {ID_VIEW_WIREFRAME_NO_BACK, "Show as wireframe without backfaces\nWireframe"},
    {ID_VIEW_SHADED, "Show as shaded\nShaded"},
    {ID_VIEW_TEXTURED, "Show as textured\nTextured"},
    {ID_TOOL_SELECT, "Select objecs tool\nSelect"},
    {ID_TOOL_DEFAULT_SELECT, "Default select\nDefault"},
    {ID_TOOL_MOVE, "Move object around\nMove"},
    {ID_TOOL_ROTATE, "Rotate objects\nRotate"},
    {ID_TOOL_SIZE, "Size or scale objects\nSize"},
    {ID_AXIS_Z, "Z\nZ"},
    {ID_AXIS_X, "X\nX"},
    {ID_AXIS_Y, "Y\nY"},
    {ID_OBJECTS_ADD_FIGURE, "Add a figure to the project\nAdd model."},
    {ID_OBJECTS_PROPERTIES, "Show properties for object\nProperties"},
    {ID_VIEW_ORIENT_LEFT, "Left view\nLeft"},
    {ID_VIEW_ORIENT_RIGHT, "Right view\nRight"},
    {ID_VIEW_ORIENT_TOP, "Top view\nTop"},
    {ID_VIEW_ORIENT_BOTTOM, "Bottom view\nBottom"},
    {ID_EDIT_SELECT_ALL, "Select all\nSelect all"},
    {ID_EDIT_DESELECT_ALL, "Deselect all\nDeselect all"},
    {IDS_NO_VIEW_DC, "Could not create valid DC for view?\nPlease close one or more applications to free resources."},
    {ID_BONES_ASSIGN_VERTICES, "Assign currently select vertices to a bones\nAssign"},
    {ID_BONES_SHOW_ASSIGNMENT, "Show the current vertice assignment to a bone\nShow assignment"},
    {ID_AXIS_XY, "XY\nXY"},
    {IDS_APP_TITLE, "Marovex"},
    {IDS_IDLE_MESSAGE, "For Help, press F1"},
    {IDS_PROMPT_INTEGER, "Please enter an integer."},
    {IDS_PROMPT_INTEGER_RANGE, "Please enter an integer between %d and %d."},
};

} // namespace

const char *FindString(unsigned id) {
    auto it = std::lower_bound(std::begin(strings), std::end(strings), id,
                               [](const StringEntry &entry, unsigned key) { return entry.id < key; });
    return it != std::end(strings) && it->id == id ? it->text : nullptr;
}

} // namespace res
