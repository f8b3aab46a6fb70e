// Run-time class record of the editor view base, so the document can recognise editor views.
#include "core/doc/EditorViewBase.h"

FW_IMPLEMENT_DYNAMIC(CEditorViewBase, CView)
