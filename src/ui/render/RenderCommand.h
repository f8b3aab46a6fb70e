// "Tools" > "Render" in the editor: the dialog, the frames with their progress, and the video.
#pragma once

class CEditorView;
class QWidget;

namespace render {

// Renders the view's document through the view's camera: the Render dialog, then every frame
// asked for with a progress dialog (frame count, Cancel), then the video if one was chosen.
// The views are neither drawn nor changed; the document shows the frame it showed before.
void RenderFromView(CEditorView &view, QWidget *parent);

} // namespace render
