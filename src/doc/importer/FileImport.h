// The import of an exchange-format file into a document: the child process, the question, the step.
#pragma once

#include "doc/importer/ImportedObjects.h"
#include "import/ImportRunner.h"

#include <string>

class CVorpelanDoc;

namespace doc {

// The program the import child runs: the running program itself unless set (tests set the
// built editor's path, since they run as programs of their own). Empty goes back to it.
void SetImportChildProgram(const std::string &program);
// The limits imports run with; tests shorten them.
import::ImportLimits &ImportLimitsInUse();

// Imports path in the child process, with a progress dialog and Cancel once it takes a moment.
// Empty when scene holds what the file holds; else why not, for the caller to show.
std::string ImportFileInChild(const std::string &path, import::ImportedScene &scene);
// The same; false after a message naming the file ("... could not be imported: the importer stopped.").
bool ImportWithMessage(const std::string &path, import::ImportedScene &scene);

// An imported file made into objects, not yet in any document.
struct PreparedImport {
    std::string path;
    ImportedKind kind = ImportedKind::Model;
    import::ImportedScene scene;
    ImportedObjects built;
};

// Imports path and makes its objects: each mesh an object of its own, or (when the file holds
// several and the user answers No) one object of them all. False after a message naming the file.
bool PrepareImport(const std::string &path, ImportedKind kind, PreparedImport &prepared);
// The prepared objects join document as one step, each with its material's texture as its skin;
// the first texture missing is named in the status bar.
void AddPreparedImport(CVorpelanDoc &document, PreparedImport &prepared);
// Both: false when nothing was added.
bool AddImportedFile(CVorpelanDoc &document, const std::string &path, ImportedKind kind);

} // namespace doc
