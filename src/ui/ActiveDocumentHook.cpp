// The application's record of the active document, reached from below it.
#include "ui/ActiveDocumentHook.h"

#include <utility>

namespace {

ActiveDocumentHook activeDocumentHook;

} // namespace

ActiveDocumentHook SetActiveDocumentHook(ActiveDocumentHook hook) {
    return std::exchange(activeDocumentHook, std::move(hook));
}

void ReportActiveDocument(CVorpelanDoc *doc) {
    if (activeDocumentHook)
        activeDocumentHook(doc);
}
