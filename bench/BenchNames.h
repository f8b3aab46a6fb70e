// Names of the measured figures, shared by their registrations and the ratio summary.
#pragma once

namespace benchname {

constexpr const char *kMd2Load = "md2_load";
constexpr const char *kPlainRead = "plain_read";
// assimp's one-call import (a new importer each time), and a read by one importer kept for the run.
constexpr const char *kAssimpImport = "assimp_import";
constexpr const char *kAssimpReuse = "assimp_read_reused_importer";
// Every keyframe imported once (assimp's MD2 import takes one keyframe per read).
constexpr const char *kAssimpEveryFrame = "assimp_import_every_frame";

constexpr const char *kRenderTextured = "render_textured";
constexpr const char *kVertexBufferTextured = "vertex_buffer_textured";
constexpr const char *kRenderWireframe = "render_wireframe";
constexpr const char *kVertexBufferWireframe = "vertex_buffer_wireframe";

// Drags and rubber bands happen outside View mode, where the view draws wireframe.
constexpr const char *kRenderObjects = "render_objects_mode";
constexpr const char *kDragStep = "drag_step";
constexpr const char *kSelectObjects = "select_in_rect_objects";
constexpr const char *kRenderVertex = "render_vertex_mode";
constexpr const char *kSelectVertices = "select_in_rect_vertex";
// The same drag in the editor's main window: from the mouse event to the picture on the window, with
// one view of the document and with four (the three stale ones redrawn at idle, outside the time).
constexpr const char *kWindowDragStep = "window_drag_step";
constexpr const char *kWindowDragStepFourViews = "window_drag_step_4_views";
// Resident memory over 10,000 picks in the window, double-clicks and right-clicks (a counter, no ratio).
constexpr const char *kWindowPickMemory = "window_pick_memory";
// A bone turned by a Rotate drag in Bones mode, the textured mesh drawn dimmed under the skeletons:
// offscreen, and in the main window's one view.
constexpr const char *kBoneDragStep = "bone_drag_step";
constexpr const char *kWindowBoneDragStep = "window_bone_drag_step";

// A bones file with one ten-megabyte ASSIGN line, and the plain read of that file.
constexpr const char *kBonesLoad = "bones_load_long_assign";
constexpr const char *kPlainReadBones = "plain_read_bones";

constexpr const char *kDeform = "deform_figure";
constexpr const char *kCopyFrame = "copy_frame";

// The undo stack's memory after 1,000 drag steps on the scene's figures (a counter, no ratio).
constexpr const char *kUndoStackMemory = "undo_stack_memory";
// The same with bones added and deleted between the drags, over twice the stack's limit of steps.
constexpr const char *kRiggingUndoMemory = "undo_stack_memory_rigging";

// Export of a 200-frame animation of the sample figure (posing included, then only encoding and
// writing the posed frames), and our reader loading the file it wrote.
constexpr const char *kMd2Export = "md2_export";
constexpr const char *kMd2EncodePosed = "md2_encode_posed";
constexpr const char *kMd2LoadExported = "md2_load_exported";

// A scene file of the bench scene's 20 figures: opened, saved, and the same figures added through
// the add commands' loads.
constexpr const char *kSceneOpen = "scene_open_20_figures";
constexpr const char *kAddFigures = "add_20_figures";
// The same with crowds of 100 and 500 figures, all of one file's copies; in the order 20, 100, 500.
constexpr const char *kSceneOpenCrowds[] = {kSceneOpen, "scene_open_100_figures", "scene_open_500_figures"};
constexpr const char *kAddCrowds[] = {kAddFigures, "add_100_figures", "add_500_figures"};
constexpr const char *kSceneSave = "scene_save_20_figures";

// One playback frame step of the bench scene's 20 figures between two keyframes: every figure
// interpolated (bone turns by slerp) and posed, then the document's view renders.
constexpr const char *kPlaybackStep = "playback_step";
// Its posing alone, and a Render of the same frames' pictures (posed outside the time).
constexpr const char *kPlaybackPose = "playback_pose";
constexpr const char *kRenderPlaybackFrames = "render_playback_frames";

// A message box naming a 10 MB path (a scene's skin path), fitted and laid out, and the same box
// with a short path.
constexpr const char *kMessageLongPath = "message_box_10mb_path";
constexpr const char *kMessageShort = "message_box_short_path";

// The editor's import (child process, reply, objects) of a large OBJ and of a rigged glTF, and
// assimp's own ReadFile of the same files in this process.
constexpr const char *kImportLargeObj = "import_large_obj";
constexpr const char *kAssimpReadLargeObj = "assimp_read_large_obj";
constexpr const char *kImportRiggedGltf = "import_rigged_gltf";
constexpr const char *kAssimpReadRiggedGltf = "assimp_read_rigged_gltf";

// 100 frames of the bench scene's animation rendered offscreen at 1280 x 720 and written as PNG
// files, and 100 Renders of the same frames into a view of that size.
constexpr const char *kRenderFramesToPng = "render_frames_to_png";
// The same with 4 x multisampling.
constexpr const char *kRenderFramesToPng4x = "render_frames_to_png_4x";
constexpr const char *kRenderFramesIntoView = "render_frames_into_view";

} // namespace benchname
