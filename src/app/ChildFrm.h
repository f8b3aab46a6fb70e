// CChildFrm: the frame around each document window, placed in the workspace when made.
#pragma once

#include "fw/docview/MDIChild.h"

#include <cstdint>

class CChildFrm : public CMDIChildWnd {
    FW_DECLARE_DYNCREATE(CChildFrm)
public:
    // Passes the creation parameters to the framework unchanged.
    std::int32_t PreCreateWindow(CreateStruct &cs) override;
    // The framework's creation, then the frame's place (the application's fixed size if it asks
    // for one, else the first fills the workspace and later ones cascade); -1 when the framework failed.
    std::int32_t OnCreate(CCreateContext *context) override;
};
