// The string table's texts, by number.
#include "res/StringTable.h"

#include "res/ResourceIds.h"

#include <algorithm>
#include <iterator>

namespace res {

namespace {

// Answers a number with its text from one constant array, held in ascending order of id. While
// compiling, SortedById walks the array and a static_assert stops the build if the order is
// broken; at run time FindString relies on that order for its binary search and does no checking
// of its own. The texts are handed out as written, with placeholders such as %s or %1 still in
// them and, in most command entries, a longer prompt and a short name divided by a newline.
// Filling in and splitting are therefore left to the code that asks.
struct StringEntry {
    // The search key, and the only thing that tells entries apart. The numbers in ResourceIds.h
    // are unique only within their kind: 1312 is both the string IDS_STEP_MOVE_KEYFRAME and the
    // control IDC_ANIMATION_LOOP, so looking up the control's number would find "Move keyframe".
    // Pick a new string's number with the other entries of this array in mind, since two entries
    // cannot share one.
    unsigned id;
    const char *text;
};

// Kept sorted by id for the binary search below (the build checks it).
constexpr StringEntry strings[] = {
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDR_MAINFRAME, "Marovex"},
    {IDR_VORPELTYPE, "\nani\nani\nAnimation Files (*.ani)\n.ani\nVorpelan.Document\nani Animation"},
    {IDS_BAD_MODEL, "Error while loading model file.\nNot a valid model."},
    {IDS_NO_GL_RESOURCE,
     "Unable to create OpenGL resource?\nPlease make sure that OpenGL is properly installed, check that the maximum "
     "resolution/colours has been selected for your display driver and make sure that no other application uses the "
     "display memory!"},
    {IDS_BAD_BONE_DEFINITION, "Bad bone definition.\nA link was not found or an attribute was missing."},
    {IDS_OPTIONS_PAGE, "Options"},
    {IDS_GL_RENDERER, "Renderer: %s"},
    {IDS_GL_VENDOR, "Vendor: %s"},
    {IDS_BONE_COUNT_MISMATCH, "Number of bones does not match the NUMBER attribute."},
    {IDS_GL_VERSION, "Version: %s"},
    {IDS_VIEW_LEFT, "Left"},
    {IDS_VIEW_RIGHT, "Right"},
    {IDS_VIEW_TOP, "Top"},
    {IDS_VIEW_BOTTOM, "Bottom"},
    {IDS_VIEW_CUSTOM, "Custom"},
    {IDS_BAD_BONES_FILE, "Not a correctly formatted bones definition file."},
    {IDS_PRINT_FAILED, "Could not print the picture: the printer did not start."},
    {IDS_STEP_MOVE, "Move"},
    {IDS_STEP_ROTATE, "Rotate"},
    {IDS_STEP_VERTEX_MOVE, "Vertex move"},
    {IDS_STEP_BONE_MOVE, "Bone move"},
    {IDS_STEP_BONE_ROTATION, "Bone rotation"},
    {IDS_STEP_BONE_POSITION, "Bone position"},
    {IDS_STEP_ASSIGN_VERTICES, "Assign vertices"},
    {IDS_STEP_PROPERTIES, "Properties"},
    {IDS_STEP_ADD_MODEL, "Add model"},
    {IDS_STEP_ADD_FIGURE, "Add figure"},
    {IDS_STEP_DELETE, "Delete"},
    {IDS_STEP_CUT, "Cut"},
    {IDS_STEP_PASTE, "Paste"},
    {IDS_UNDO_ITEM, "&Undo"},
    {IDS_REDO_ITEM, "&Redo"},
    {IDS_UNDO_HISTORY_TITLE, "Undo History"},
    {IDS_UNDO_HISTORY_START, "<opened>"},
    {IDS_PASTE_REFUSED, "Could not paste the clipboard's objects: %1."},
    {IDS_PASTE_NOTES, "The pasted objects came without some of their files:\n%1"},
    {IDS_NOT_A_REGULAR_FILE, "Cannot open %s:\nit is a folder, a device, a pipe or a socket, not a file."},
    {IDS_SKIN_REFUSED, "The skin %s cannot be used: %s."},
    {IDS_MODEL_SKIN_BESIDE, "Skin %s, found beside the model."},
    {IDS_MODEL_NO_SKIN, "No skin found beside the model: it is shown untextured."},
    {IDS_FRAME_KEYFRAME, "Keyframe %s"},
    {IDS_FRAME_BETWEEN, "Frame %d of %d (between %s and %s)"},
    {IDS_KEYFRAME_INSERTED, "Keyframe %s inserted for the edit: frame %d of %d, every other frame keeps its number"},
    {IDS_BAD_FRAME_NAME, "A frame name is 1 to 15 letters, digits or underscores."},
    {IDS_STEP_ADD_KEYFRAME, "Add frame"},
    {IDS_STEP_DELETE_KEYFRAME, "Delete frame"},
    {IDS_STEP_KEYFRAME_PROPERTIES, "Frame properties"},
    {IDS_STEP_ANIMATION_SETTINGS, "Animation properties"},
    {IDS_STEP_MD2_FRAME, "MD2 frame"},
    {IDS_LOOP_EFFECT, "adds %d frames back to %s"},
    {IDS_STEP_PLAYER_TEMPLATE, "Player template"},
    {IDS_STEP_NEW_RUN, "New run"},
    {IDS_STEP_MOVE_KEYFRAME, "Move keyframe"},
    {IDS_BAD_RUN_NAME, "A run name is 1 to 15 letters, digits or underscores; empty starts no run."},
    {IDS_EXPORT_NO_OBJECT, "Select the figure or model to export first."},
    {IDS_EXPORT_TITLE, "Export MD2"},
    {IDS_EXPORT_WARNINGS, "%1\n\nExport anyway?"},
    {IDS_EXPORT_DONE, "Exported %1 to %2."},
    {IDS_GLTF_EXPORT_NO_OBJECT, "The animation has no figure or model to export."},
    {IDS_GLTF_EXPORT_TITLE, "Export glTF"},
    {IDS_GLTF_EXPORT_DONE, "Exported %1 to %2."},
    {IDS_GLTF_EXPORT_NOTES, "The glTF file is written. What it could not hold as the editor has it:\n\n%1"},
    {IDS_BARE_FIGURE, "No bones file: the figure has a root and one bone that owns every vertex. Rig it in Bones mode "
                      "(Objects > Bones)."},
    {IDS_IMPORT_FAILED, "%s could not be imported: %s."},
    {IDS_IMPORT_MESHES_QUESTION,
     "%s holds %zu meshes.\nAdd each mesh as an object of its own?\n(No adds them as one object.)"},
    {IDS_IMPORT_TEXTURE_MISSING, "Texture %s not found: the object is drawn untextured."},
    {IDS_IMPORT_TEXTURE_REFUSED, "Texture %s cannot be used (%s): the object is drawn untextured."},
    {IDS_IMPORT_WAIT, "Importing %s..."},
    {IDS_ADD_NEW_MODEL, "Add new model to project\nAdd."},
    {ID_OBJECTS_DELETE, "Delete model from project\nDelete"},
    {ID_OBJECTS_ADD_MODEL, "Add a model to the project\nAdd model"},
    {ID_OBJECTS_ADD_LIGHT, "Add a light to the project\nAdd light"},
    {ID_VIEW_WIREFRAME, "Show as wireframe\nWireframe"},
    {ID_VIEW_WIREFRAME_NO_BACK, "Show as wireframe without backfaces\nWireframe"},
    {ID_VIEW_SHADED, "Show as shaded\nShaded"},
    {ID_VIEW_TEXTURED, "Show as textured\nTextured"},
    {IDS_SELECT_MODE, "Select mode"},
    {ID_TOOL_SELECT, "Select objecs tool\nSelect"},
    {ID_TOOL_DEFAULT_SELECT, "Default select\nDefault"},
    {ID_TOOL_MOVE, "Move object around\nMove"},
    {ID_TOOL_ROTATE, "Rotate objects\nRotate"},
    {ID_TOOL_SIZE, "Size or scale objects\nSize"},
    {ID_AXIS_Z, "Z\nZ"},
    {ID_AXIS_X, "X\nX"},
    {ID_AXIS_Y, "Y\nY"},
    {ID_OBJECTS_ADD_FIGURE, "Add a figure to the project\nAdd model."},
    {IDS_ADD_CAMERA, "Add a camera to the project\nAdd camera"},
    {ID_EDIT_SELECT_BY_NAME, "Select objects by name\nSelect"},
    {ID_OBJECTS_PROPERTIES, "Show properties for object\nProperties"},
    {ID_TOOLS_RENDER, "Render the complete animation\nRender"},
    {ID_TOOLS_CONFIGURE_RENDERER, "Configure Render Options\nConfigure"},
    {ID_TOOLS_OPTIONS, "Change application options\nOptions"},
    {ID_VIEW_ORIENT_LEFT, "Left view\nLeft"},
    {ID_VIEW_ORIENT_RIGHT, "Right view\nRight"},
    {ID_VIEW_ORIENT_TOP, "Top view\nTop"},
    {ID_VIEW_ORIENT_BOTTOM, "Bottom view\nBottom"},
    {ID_FRAMES_PROPERTIES, "Show the properties of the current frame\nFrame properties"},
    {ID_FRAMES_DELETE, "Delete a frame\nDelete"},
    {ID_EDIT_SELECT_ALL, "Select all\nSelect all"},
    {ID_EDIT_DESELECT_ALL, "Deselect all\nDeselect all"},
    {ID_FRAMES_ADD, "Add a frame\nAdd"},
    {IDS_NO_VIEW_DC, "Could not create valid DC for view?\nPlease close one or more applications to free resources."},
    {ID_BONES_ASSIGN_VERTICES, "Assign currently select vertices to a bones\nAssign"},
    {ID_BONES_SHOW_ASSIGNMENT, "Show the current vertice assignment to a bone\nShow assignment"},
    {ID_AXIS_XY, "XY\nXY"},
    {ID_EDIT_UNDO_HISTORY, "Show the steps that can be undone and go back to any of them\nUndo History"},
    {ID_FRAMES_PLAY, "Play the animation, or stop it\nPlay/Stop"},
    {ID_FRAMES_NEW_RUN, "Start a named run of frames at the current keyframe\nNew run"},
    {ID_FRAMES_PLAYER_TEMPLATE,
     "Lay out Quake II's 198 player frames in 20 runs from the current pose\nPlayer template"},
    {ID_FILE_EXPORT_MD2, "Write the selected figure or model as an MD2 model, a frame per animation frame\nExport MD2"},
    {ID_FILE_EXPORT_GLTF, "Write the selected figures and models (or all of them) as a glTF 2.0 file with skeletons "
                          "and animation\nExport glTF"},
    {ID_VIEW_FRAME_ALL, "Move the camera back until the whole scene is in view\nFrame all"},
    {ID_VIEW_FRAME_SELECTED,
     "Move the camera to the selection, or the whole scene when nothing is selected\nFrame selected"},
    {IDS_APP_TITLE, "Marovex"},
    {IDS_IDLE_MESSAGE, "For Help, press F1"},
    {ID_FILE_NEW, "Create a new animation\nNew"},
    {ID_FILE_OPEN, "Open an existing animation\nOpen"},
    {ID_FILE_CLOSE, "Close the active animation\nClose"},
    {ID_FILE_SAVE, "Save the active animation\nSave"},
    {ID_FILE_SAVE_AS, "Save the active animation under a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active animation\nPrint"},
    {ID_FILE_PRINT_DIRECT, "Print the active animation with the current settings\nQuick Print"},
    {ID_FILE_PRINT_PREVIEW, "Show whole pages as they will print\nPrint Preview"},
    {ID_FILE_MRU_FILE1, "Open this animation"},
    {ID_FILE_MRU_FILE1 + 1, "Open this animation"},
    {ID_FILE_MRU_FILE1 + 2, "Open this animation"},
    {ID_FILE_MRU_FILE4, "Open this animation"},
    {ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection to the clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert the clipboard's contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_WINDOW_NEW, "Open another window onto the active animation\nNew Window"},
    {ID_WINDOW_ARRANGE, "Line up the minimised windows along the bottom\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange the windows so that they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange the windows as tiles that do not overlap\nTile Windows"},
    {ID_APP_ABOUT, "Show the program's version and OpenGL information\nAbout"},
    {ID_APP_EXIT, "Quit the program, asking to save animations\nExit"},
    {ID_HELP_FINDER, "List the help topics\nHelp Topics"},
    {ID_CONTEXT_HELP, "Help on the button, menu or window clicked next\nHelp"},
    {ID_HELP, "Help on the current task or command\nHelp"},
    {ID_DEFAULT_HELP, "Help on the current task or command\nHelp"},
    {ID_NEXT_PANE, "Switch to the next pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous pane\nPrevious Pane"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
    {IDP_FAILED_TO_OPEN_DOC, "Could not open the document %1."},
    {IDP_FAILED_TO_SAVE_DOC, "Could not save the document %1."},
    {IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {IDP_FAILED_TO_CREATE_DOC, "Could not create a new document."},
    {IDS_UNTITLED, "Untitled"},
    {IDS_ALL_FILES_FILTER, "All Files (*.*)|*.*|"},
    {IDS_FILES_NOT_OPENED, "%1 of the %2 files could not be opened:"},
    {IDS_PROMPT_INTEGER, "Please enter an integer."},
    {IDS_PROMPT_INTEGER_RANGE, "Please enter an integer between %d and %d."},
    {IDS_SCENE_NOT_A_SCENE, "Could not open the document %1: it is not a scene file."},
    {IDS_SCENE_DAMAGED, "Could not open the document %1: %2."},
    {IDS_SCENE_NEWER_VERSION,
     "Could not open the document %1: it was saved in scene format version %2, and this program reads "
     "version %3 and older."},
    {IDS_SCENE_OPEN_NOTES, "The document %1 opened without some of its files:\n%2"},
    {IDS_SCENE_SAVE_FAILED, "Could not save the document %1: %2."},
    {IDS_SCENE_UNREADABLE, "Could not open the document %1: %2."},
};

// Compares each entry with the one before it and gives up at the first pair that does not rise.
// The test is a strict less-than, so a repeated id fails as surely as a misplaced one: 1014
// followed by 1016 passes, while 1016 followed by 1014, or 1016 twice, returns false. It can run
// during compilation because both the function and the array are constexpr; making the array
// merely const would take its texts and ids out of reach of the static_assert.
constexpr bool SortedById() {
    // Starts at 1 because the body reads the entry at i - 1; starting at 0 would wrap the unsigned
    // index and read outside the array, which the compiler rejects in a constant expression. With
    // a single entry the loop would not run at all, and the table would count as sorted. Checking
    // neighbours is enough, since less-than carries over from pair to pair along the whole array.
    for (std::size_t i = 1; i < std::size(strings); ++i)
        if (!(strings[i - 1].id < strings[i].id))
            return false;
    // Reached only when every neighbouring pair has risen, which also means that no id occurs
    // twice.
    return true;
}
// This guards edits made in ResourceIds.h too: renumbering a constant there can put its entry out
// of order here without this array being touched, and the build then stops. The cure is to move
// the entry to its new place. Without the check, a misplaced entry could make the search miss
// texts that are in the table.
static_assert(SortedById(), "an entry of the string table is out of its place by id");

} // namespace

// Finds the first entry whose id is not below the one asked for, then accepts it only if the ids
// are equal. An unknown number is an ordinary outcome that yields null, so a caller has to test
// the result before using it as text. The pointer leads to a string literal, which lives as long
// as the program: it must not be freed or written to, and it may be kept.
const char *FindString(unsigned id) {
    // Halves the range at each step, which gives a right answer only on an array sorted by the
    // same id that the lambda compares. The lambda takes the entry first and the key second,
    // because that is the order in which std::lower_bound passes them. For 1016 the search stops
    // on the entry with that id. For 1015, which has no entry, 1014 is below the key and 1016 is
    // not, so it stops on 1016, the nearest larger id rather than a match.
    auto it = std::lower_bound(std::begin(strings), std::end(strings), id,
                               [](const StringEntry &entry, unsigned key) { return entry.id < key; });
    // The test against the end has to come first: for an id above the last entry, such as 61907
    // after 61906, the search returns the end, and reading an id there would go past the array.
    // The equality test then turns away the near misses, so 1015 gives null instead of the text of
    // 1016. Both conditions are joined before the question mark applies, so null covers either
    // failure.
    return it != std::end(strings) && it->id == id ? it->text : nullptr;
}

} // namespace res
