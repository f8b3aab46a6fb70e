// What the document needs of an editor view; CEditorView (ui/) implements it.
#pragma once

#include "fw/docview/View.h"
#include "scene/EditContext.h"

#include <cstdint>

class CEditorViewBase : public CView {
    FW_DECLARE_DYNAMIC(CEditorViewBase)
public:
    EditContext editContext;                // the view fills it (initial values set by CEditorView)
    std::int32_t lastRenderTime = 0;        // second of the last successful render
    std::int32_t maxTextureSize = 0;        // the largest texture side its context takes; 0 until it has one
    std::int64_t renderCount = 0;           // pictures drawn so far: what a change doubling them shows up in
    bool showGrid = false;                  // the ground grid drawn under the scene
    bool showAxes = false;                  // the scene's x, y and z axes drawn from its origin
    virtual std::int32_t MakeCurrent() = 0; // makes this view's rendering context current; 0 without one
    virtual void Render() = 0;
};
