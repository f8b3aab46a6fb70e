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
    {IDS_BAD_BONES_FILE, "Not a correctly formatted bones definition file."},
    {ID_OBJECTS_ADD_MODEL, "Add a model to the project\nAdd model"},
    {ID_OBJECTS_ADD_FIGURE, "Add a figure to the project\nAdd model."},
    {IDS_APP_TITLE, "Marovex"},
    {IDS_IDLE_MESSAGE, "For Help, press F1"},
};

} // namespace

const char *FindString(unsigned id) {
    auto it = std::lower_bound(std::begin(strings), std::end(strings), id,
                               [](const StringEntry &entry, unsigned key) { return entry.id < key; });
    return it != std::end(strings) && it->id == id ? it->text : nullptr;
}

} // namespace res
