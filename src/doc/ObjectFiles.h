// The files a scene object was read from: what no save or export of it may write over.
#pragma once

#include <string>
#include <vector>

class CSceneObject;

namespace doc {

// Adds the object's model, skin and bones files (those it names) to files.
void AppendFilesReadBy(const CSceneObject &object, std::vector<std::string> &files);

} // namespace doc
