// The measured scene: a document of sample figures shown by an editor view on an offscreen drawable.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class CVorpelanDoc;
class CEditorView;
class CFigure;

// The view's client size in the child frame every document gets.
constexpr std::int32_t kBenchViewWidth = 600;
constexpr std::int32_t kBenchViewHeight = 400;
constexpr std::int32_t kBenchFigureCount = 20;
// The largest texture side the skins are held to, as a view of these machines passes it.
constexpr std::int32_t kBenchMaxTextureSize = 16384;

class CBenchScene {
public:
    ~CBenchScene();

    // The one scene of the run, built at first use; null when a file or the GL context is missing
    // (the reason then goes to standard error once).
    static CBenchScene *Get();
    // Ends the scene and its GL context before the program's own exit.
    static void Release();

    // Puts the view in the selection and render mode as the dialog bar and the menu would, which
    // renders once; selects every object for Objects mode, every vertex for Vertex mode.
    void UseModes(scene::SelectionMode selectionMode, scene::RenderMode renderMode);

    CVorpelanDoc &Document() { return *document; }
    CEditorView &View() { return *view; }
    CFigure &FirstFigure() { return *firstFigure; }

private:
    CBenchScene() = default;
    bool Build(std::string &why);
    bool AddFigures(std::string &why);

    std::unique_ptr<CVorpelanDoc> document;
    std::unique_ptr<CEditorView> view; // destroyed before the document it shows
    CFigure *firstFigure = nullptr;    // owned by the document
};

// Adds the twenty sample figures to document, laid out in a grid, their skins in view's context;
// the first figure, or null with the reason in why.
CFigure *AddBenchFigures(CVorpelanDoc &document, CEditorView &view, std::string &why);
// Moves view's eye back from its Left orientation until the whole grid shows.
void ShowWholeGrid(CEditorView &view);
// The client pixel where view shows the joint of figure's first bone below the root (ratio 1).
WindowPoint FirstJointOnScreen(CEditorView &view, CFigure &figure);

// A second keyframe with every figure's bones turned and its placement moved, 99 in-betweens each
// way, looping: a frame list of 200 frames. Once; later calls leave the animation as it is.
constexpr std::int32_t kBenchSteps = 99;
void MakeBenchKeyframes(CVorpelanDoc &document);

// Where the sample files are; the build names the folder.
std::string SamplePath(const char *fileName);
