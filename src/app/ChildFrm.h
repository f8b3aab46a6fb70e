// CChildFrm: the frame around each document window, 600 x 400 pixels when made.
#pragma once

#include "fw/docview/MDIChild.h"

#include <cstdint>

// Outer size of a new child frame, wherever the framework placed it.
constexpr int kChildFrameWidth = 600;
constexpr int kChildFrameHeight = 400;

class CChildFrm : public CMDIChildWnd {
    FW_DECLARE_DYNCREATE(CChildFrm)
public:
    // Passes the creation parameters to the framework unchanged.
    std::int32_t PreCreateWindow(CreateStruct &cs) override;
    // The framework's creation, then the frame's size; -1 when the framework failed.
    std::int32_t OnCreate(CCreateContext *context) override;
};
