// The help window's own texts: how to begin, and what the mouse does in each selection mode.
#pragma once

namespace res::help {

// Holds the help window's wording as compile-time constants, with no code that formats or shows
// it. Each topic is an array with one string per paragraph, and the selection modes are name and
// text pairs. Adjacent string literals join into one string, so the commas, not the line breaks,
// decide where a paragraph ends. The array lengths follow from their initializers, so a paragraph
// can be added without changing a count. Keys, menu names and limits are written out in the
// sentences, so a change to a key table or a menu does not reach them and the wording has to be
// changed along with it.
constexpr const char *kTitle = "Marovex Help";

// Six paragraphs, although the literals take up many more lines: the third, on figures, is joined
// from three literals. Dropping the comma after a paragraph still compiles, but glues it to the
// next one and leaves five; an extra comma inside a paragraph splits it in two. A literal that
// continues on the next line needs its own space at the end, since joining adds none. The order
// matters to the reader too: "Both" in the fifth paragraph means the Model and Figure commands of
// the second and third, and the last paragraph leads on to the mouse's modes.
constexpr const char *kIntroduction[] = {
    "Create an animation with File > New (Ctrl+N); each animation opens in a window of its own.",
    "Objects > Add > Model asks for a Quake II model (*.md2), then for its skin (*.pcx).",
    "Objects > Add > Figure asks for the model (*.md2), its bones file (*.bon) and its skin (*.pcx), "
    "in that order. Cancel the bones file to rig the model yourself: the figure starts with a root and "
    "one bone that owns every vertex.",
    "Models and figures stand upright as in the game: an MD2's +Z is up in the views, Left and Right show "
    "a model from the side (a Quake II model looks along +X, so Right faces it), Top and Bottom from above "
    "and below. A figure's bones file uses the MD2's axes too; its root bone places the figure.",
    "Both, File > Open, the command line and a dropped file also take OBJ, glTF/GLB, FBX, Collada, 3DS, MD3, "
    "MD5, IQM, SMD, PLY, STL and the other formats assimp reads: each mesh becomes a model (or, for Add "
    "Figure, a figure with one bone), or all become one object if you answer No; its material's texture "
    "is the skin, a missing one named in the status bar. A mesh with bones becomes a figure with the file's "
    "skeleton and weights, standing in the file's bind pose; each animation becomes a run of keyframes "
    "named after it, one keyframe per key. Normals, vertex colours, other textures, points and lines are "
    "not taken. The import runs in a child process: a crash, "
    "a hang past 30 seconds (Cancel ends it sooner) or more than 2 GB of memory is a message, and the "
    "document stays as it was.",
    "Choose what the mouse edits in the selection-mode box of the bar under the toolbars, "
    "and how it edits with the tool buttons and keys.",
};

// Taking steps back, and the commands on whole objects.
constexpr const char *kEditing[] = {
    "Every change to the scene is one step that Edit > Undo (Ctrl+Z) takes back and Edit > Redo (Ctrl+Y) "
    "does again: adding or deleting objects, each whole drag from press to release, each OK of the Position "
    "and Properties dialogs, each Assign vertices and each paste. The items name the step they act on; "
    "camera moves and selections are not steps.",
    "Edit > Undo History lists the steps of the active animation; choosing one goes back or forward to it.",
    "An asterisk after a window's title means changes since the animation was last saved; undoing back to "
    "that state removes it, and closing asks to save only while it shows.",
    "Objects > Delete (Del) removes the selected objects; Ctrl+X cuts them, Ctrl+C copies them and Ctrl+V "
    "pastes them, selected and in their saved place, into the same or another animation, also of another "
    "Marovex window. Lights go with models and figures; a paste adds the models and figures first, then "
    "the lights.",
    "Every object has a name: a model is named after its file, figures \"figure\", \"figure 2\"..., lights "
    "\"light\", \"light 2\"...; a pasted copy gets a number of its own. Edit > Select by Name lists the "
    "animation's objects (and in Bones mode the selected figure's bones) with a filter box: part of a name, "
    "or a pattern with * and ?. OK or a double click selects the chosen ones as a rectangle would, in place "
    "of the selection, or added to it with Shift held (or \"Add to the selection\" ticked).",
    "Objects > Add > Light puts a light at the centre of the view, drawn as a small diamond: click it to "
    "select it, then move, turn or delete it as any object. Its Properties make it a point light (shining "
    "from its place) or a directional one (shining along its arrow everywhere, turned by its angles), and "
    "set its colour, intensity and switch. Shaded and Textured views are lit by the animation's lights "
    "that are on, at most eight (with more on, the status bar names those left dark until eight or fewer "
    "are on); an animation without lights "
    "is lit by a head light that follows each view's camera. Wireframes are never lit. Keyframes hold a "
    "light's place and angles as they hold any object's; its type, colour, intensity and switch are the "
    "same in every keyframe.",
    "Objects > Properties, with one object selected, shows its kind and files and edits its name, colour, "
    "position and angles, and for a model or figure the MD2 frame it shows (194 by default, the last one "
    "of a shorter model) and \"follow MD2 frames\", which steps playback on through the model's own "
    "frames from each keyframe's. The MD2 frame belongs to the keyframe shown; on an in-between, choosing "
    "one inserts a keyframe there.",
};

// Rigging a figure: its bones made, named and weighted in the editor.
constexpr const char *kRigging[] = {
    "In Bones mode, with the figure selected: Objects > Bones > Add bone (Ins, or the bone button with the "
    "plus) waits for a click; the new bone hangs from the selected bone (from the root when none is), its "
    "joint under the pointer on the plane through the parent's joint that faces the view, and is selected, "
    "so that clicks in a row make a chain. Esc takes the add back.",
    "Delete bone (Ctrl+Del, or the button with the cross): its children hang from its parent with their "
    "joints where they stood, its vertices go to the default bone. The root and the default bone (the "
    "first under the root) stay. Reparent bone... hangs the selected bone from one chosen in the tree (not "
    "from itself or a bone below it); Rename bone... (F2) names it on one line (names may repeat).",
    "Move drags the selected bone's joint; its children follow. Rotate drags stop at the bone's rotation "
    "limits. The Position dialog (right click on a bone; its caption names the bone) types its angles (0 "
    "to 359), its translation, its limits (least and most degrees per axis, both 0 for a free axis) and "
    "whether it is an IK root; an angle outside the limits is held to the nearer one, and a message says "
    "so. OK is one undo step.",
    "Assign to selected bone with weight... gives the selected vertices (chosen in Vertex mode) to the "
    "selected bone: weight 1 takes them from every other bone, less shares them; \"other bones share the "
    "rest\" makes each vertex's weights add up to one, as Normalise weights does alone.",
    "Colour vertices by bone draws each vertex in the colour of the bone that moves it most, the "
    "selected bone's larger and white, in Vertex and Bones mode, with a legend of the colours.",
    "Save bones file... writes the skeleton as a bones file that reads back the same: ASSIGN lines for "
    "whole vertices, WEIGHT lines (vertex, weight) for shared ones, which older readers skip. Each edit "
    "is one undo step, and scene files keep the edited skeleton.",
    "Objects > IK (Bones mode, a bone selected) turns inverse kinematics on for drags: with the Move tool "
    "the selected bone's end follows the pointer, the bone and the one it hangs from turning to bring it "
    "there (or every bone up to one marked as an IK root), each held to its rotation limits; past their "
    "reach they stretch toward the pointer. The drag is one undo step and keys like any bone edit. Choose "
    "it again to drag joints as before.",
    "A bone is marked as an IK root with \"IK root\" in its Position dialog (a right click on it in Bones "
    "mode; one undo step) or with IK_ROOT 1 in its bones file; scene files and bones files keep the mark.",
};

// Rendering the animation to picture files.
constexpr const char *kRendering[] = {
    "Tools > Render draws every frame of the animation (or the frames chosen) through the active view's "
    "camera into PNG files NAME_0001.png, NAME_0002.png... in a folder (made when missing), numbered by "
    "the animation's frames. A progress dialog counts the frames; Cancel keeps those written. The frames "
    "are drawn offscreen: the views and the shown frame stay as they were, and nothing is an undo step.",
    "Tools > Configure Renderer sets the frames' size, render mode, background (a colour, or transparent "
    "with the PNG's alpha) and anti-aliasing (2 to 16 samples a pixel); the program keeps them. The "
    "frames keep the views' field of view at their own shape, so a wide frame shows more of the scene "
    "rather than a stretched one.",
    "When the ffmpeg program is installed, the Render dialog also offers an MP4 (H.264) or WebM (VP9, "
    "which keeps transparency) video of the frames beside them, at the animation's frames per second; "
    "what ffmpeg said is shown when it fails.",
    "Without a window: marovex --render scene.ani FOLDER [--size WxH] [--mode textured] [--frames A-B], "
    "through the camera of the scene's first view; the other settings are Configure Renderer's.",
};

// Writing the animation out as an MD2 model.
constexpr const char *kExport[] = {
    "File > Export MD2... writes the selected figure (or else the selected model) as a Quake II model: one "
    "MD2 frame per frame of the animation, the figure as its bones pose it, in the MD2's own axes. The "
    "frames are named after their keyframes and numbered (run1 to run6; two digits from ten frames on, "
    "stand01 to stand40). An existing file is replaced only once the new one is complete.",
    "Tools > Options, Configure sets how: one box for all frames (no wobble between frames) or a finer box "
    "per frame; the skin named by its path inside the game folder (asked at each export, proposed from where "
    "the MD2 goes: models/monsters/soldier/skin.pcx under baseq2) or as players/NAME/skin.pcx, and the skin "
    "file written beside the MD2 under that name; and Quake II's player frame names (stand01 to death308, "
    "198 frames), with a warning that names the frames missing or extra.",
    "Texture coordinates are scaled to the skin the file names; without an 8-bit PCX skin the MD2's own skin "
    "size is kept. The status bar says which skin size was written.",
    "Nothing is written past an MD2 file's limits (2,048 vertices, 4,096 triangles, 512 frames, 32 skins, "
    "skin names of 63 bytes); the message says which. A skin taller than 480 or wider than 640 pixels, "
    "which Quake II's own renderer refuses, and a model larger than the 2 MiB Quake II's original renderer "
    "loads a model into (8 MiB for strict clients) are warned about before the file is written.",
    "Without a window: marovex --export-md2 scene.ani out.md2 [--object N] [--one-box] [--player NAME] "
    "[--skin-path PATH] [--write-skin] [--strict].",
    "File > Export glTF... writes the selected figures and models (all of them when none is selected) as a "
    "glTF 2.0 file: binary for a .glb name, JSON with the data inside for .gltf. A figure keeps its "
    "skeleton: one joint per bone, its vertices weighted to them, its placement as the root; a model is a "
    "mesh where it stands. Each skin is a PNG inside the file, drawn with square texels. With more than "
    "one keyframe the animation is one glTF animation (bone turns, moves and scales at the keyframes, a "
    "hold as a repeated key, times from the frames per second); with one, the frame shown. Tools > "
    "Options, Configure sets the size: 32 scene units to the metre by default, as Quake II has it, and "
    "whether a model's MD2 frames become morph targets, the frame it shows animated by their weights.",
    "Without a window: marovex --export-gltf scene.ani out.glb [--object N | --all] [--morph-targets].",
};

// Pairs a selection mode's name with the paragraph that explains it. It is a plain aggregate, so
// kSelectionModes can fill it with braces at compile time. The members are filled by position, and
// as both are of the same type, swapping the two strings in an entry would still compile. The
// struct owns neither string: the entries below point to literals, which last as long as the
// program, so copying an entry is cheap and nothing has to be freed.
struct ModeText {
    // The entries spell these names as kSelectionModeItems in DialogBarTemplate.h does, and in the
    // same order: View, Objects, Vertex, Bones, Camera. The two lists are separate literals and no
    // compile-time check ties them, so renaming, adding or moving a mode means editing both.
    const char *mode; // as the selection-mode box names it
    // One string, however many literals it is joined from; the Objects entry uses three. A stray
    // comma between those pieces is a compile error here, because the struct has no third member
    // to take the extra string. Leaving out the comma after the name does compile: the name and
    // the text then join into mode, and this pointer is left null.
    const char *text;
};

// Below the list of tools.
constexpr const char *kAxisLocks = "X, Y, Z and XY choose the axes that Move and Rotate work along outside View mode.";

// In the order of the selection-mode box.
constexpr ModeText kSelectionModes[] = {
    {"View", "The mouse moves the camera: Move pans, Rotate orbits, Size zooms. "
             "Shaded and textured display exist only in this mode."},
    {"Objects", "The Select tool picks whole objects with a click or a rectangle (Shift at release "
                "deselects); Move, Rotate and Size drag the selected objects. "
                "A right click selects the object under the pointer."},
    {"Vertex", "The Select tool picks mesh vertices; Move drags the selected ones. "
               "Objects > Bones > Assign vertices gives them to a bone."},
    {"Bones", "A click selects the bone under the pointer, Rotate turns it and Move drags its joint; "
              "a right click or double-click types its orientation in the Position dialog. "
              "Objects > Bones adds, deletes, reparents and renames bones."},
    {"Camera", "The mouse picks nothing; the camera stays as it is."},
};

} // namespace res::help
