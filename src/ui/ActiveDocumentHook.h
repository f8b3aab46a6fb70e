// Where editor views report the document whose view took the focus; the application keeps it.
#pragma once

#include <functional>

class CVorpelanDoc;

// Receives the document of the view that gained the focus, or none when a view goes away.
using ActiveDocumentHook = std::function<void(CVorpelanDoc *doc)>;

// Installs hook (empty removes it); answers the previous one.
ActiveDocumentHook SetActiveDocumentHook(ActiveDocumentHook hook);
// Tells the installed hook, if any.
void ReportActiveDocument(CVorpelanDoc *doc);
