// A model's mesh and skin, and a figure's bones file besides.
#include "doc/ObjectFiles.h"

#include "mesh/Model.h"
#include "skeleton/Figure.h"

namespace doc {

void AppendFilesReadBy(const CSceneObject &object, std::vector<std::string> &files) {
    const auto *model = dynamic_cast<const CModel *>(&object);
    if (!model)
        return;
    for (const std::string *path : {&model->modelPath, &model->skinPath})
        if (!path->empty())
            files.push_back(*path);
    if (const auto *figure = dynamic_cast<const CFigure *>(model); figure && !figure->skeleton.bonesPath.empty())
        files.push_back(figure->skeleton.bonesPath);
}

} // namespace doc
