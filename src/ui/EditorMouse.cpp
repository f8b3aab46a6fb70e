// Press, move, release, double-click and right press of the editor view, by selection mode and tool.
#include "ui/EditorMouse.h"

#include "ui/MouseFlags.h"

namespace {

// A right press or double-click in Objects mode picks in this many pixels around the point.
constexpr std::int32_t kPickMargin = 4;
// A Select press released within this many pixels of where it went down is a click, not a rectangle.
constexpr std::int32_t kClickSlop = 2;

bool ClickPicks(scene::SelectionMode mode) {
    return mode == scene::SelectionMode::Objects || mode == scene::SelectionMode::Vertex;
}

bool IsClick(WindowPoint a, WindowPoint b) {
    const std::int32_t dx = a.x - b.x;
    const std::int32_t dy = a.y - b.y;
    return dx >= -kClickSlop && dx <= kClickSlop && dy >= -kClickSlop && dy <= kClickSlop;
}

} // namespace

void CEditorMouse::OnLeftButtonDown(std::uint32_t flags, WindowPoint point) {
    if (tool == scene::EditTool::DefaultSelect) {
        // The default tool picks by clicking; it drags nothing.
        if (ClickPicks(ctx.selectionMode))
            actions.PickAt(flags, point);
        return;
    }
    ctx.anchor = point;
    ctx.previous = point;
    // In View mode this turns Select into DefaultSelect; the press still goes on.
    actions.ApplyModeRules();
    actions.CaptureMouse();
    dragging = 1;
    switch (ctx.selectionMode) {
    case scene::SelectionMode::Bones: {
        actions.SelectObjects(scene::PickOp::DeselectAll, nullptr);
        const WindowRect pixel = {point.x, point.y, point.x + 1, point.y + 1};
        actions.SelectObjects(scene::PickOp::AddInRect, &pixel);
        break;
    }
    case scene::SelectionMode::Camera:
        break;
    default:
        if (tool == scene::EditTool::Select)
            actions.DrawRubberBand(ctx.anchor, ctx.previous);
        break;
    }
}

void CEditorMouse::OnMouseMove(std::uint32_t, WindowPoint point) {
    if (!dragging)
        return;
    ctx.current = point;
    if (ctx.selectionMode == scene::SelectionMode::View) {
        actions.SetOrientation(scene::ViewOrientation::Custom);
        actions.DragCamera(tool);
        actions.Render();
    } else {
        switch (tool) {
        case scene::EditTool::Select:
            actions.DrawRubberBand(ctx.anchor, ctx.previous);
            actions.DrawRubberBand(ctx.anchor, ctx.current);
            break;
        case scene::EditTool::Move:
        case scene::EditTool::Rotate:
        case scene::EditTool::Size:
            actions.DragObjects(tool);
            actions.Render();
            break;
        default:
            break;
        }
    }
    ctx.previous = point;
}

void CEditorMouse::OnLeftButtonUp(std::uint32_t flags, WindowPoint) {
    if (!dragging)
        return;
    actions.DrawRubberBand(ctx.anchor, ctx.previous);
    actions.ReleaseMouse();
    dragging = 0;
    if (ctx.selectionMode == scene::SelectionMode::View || ctx.selectionMode == scene::SelectionMode::Camera) {
        actions.Render();
        return;
    }
    if (tool == scene::EditTool::Select) {
        if (ClickPicks(ctx.selectionMode) && IsClick(ctx.anchor, ctx.previous)) {
            actions.PickAt(flags, ctx.anchor);
            return;
        }
        // The rectangle ends where the last move left it, not at the release.
        const WindowRect rect = {ctx.anchor.x, ctx.anchor.y, ctx.previous.x, ctx.previous.y};
        actions.SelectObjects((flags & kMkShift) ? scene::PickOp::RemoveInRect : scene::PickOp::AddInRect, &rect);
    }
}

void CEditorMouse::OnDoubleClickOrRightButtonDown(std::uint32_t, WindowPoint point) {
    if (dragging) {
        // A band on screen stays; the next render paints over it.
        actions.ReleaseMouse();
        dragging = 0;
    }
    switch (ctx.selectionMode) {
    case scene::SelectionMode::Objects: {
        actions.SelectObjects(scene::PickOp::DeselectAll, nullptr);
        const WindowRect box = {point.x - kPickMargin, point.y - kPickMargin, point.x + 1 + kPickMargin,
                                point.y + 1 + kPickMargin};
        actions.SelectObjects(scene::PickOp::AddInRect, &box);
        break;
    }
    case scene::SelectionMode::Bones:
        if (ctx.selectedCount > 0)
            actions.EditBonePosition();
        break;
    default:
        break;
    }
}

void CEditorMouse::OnDestroy() {
    if (dragging)
        actions.ReleaseMouse();
    dragging = 0;
}
