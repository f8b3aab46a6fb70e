// The program's command line: its options, the help and version answers, the refusal of
// unknown options, and what is left for the editor's own document command line.
#pragma once

#include "scene/SceneTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What a start does, decided from the command line before the toolkit or any window starts.
enum class StartAction {
    RunEditor,   // the editor, given documentArguments
    ShowHelp,    // output to standard output, exit code 0
    ShowVersion, // output to standard output, exit code 0
    ExportMd2,   // export (below) without a window: exit code 0, or the message and kExitExportFailed
    ExportGltf,  // the same for a glTF file
    Render,      // the animation's frames to PNG files without a window, the same exit codes
    Refuse,      // output (one line) to standard error, exit code kExitBadCommandLine
};

constexpr int kExitBadCommandLine = 2;
constexpr int kExitExportFailed = 1;

// What "--export-md2 SCENE.ani OUT.md2 [--object N] [--one-box] [--player NAME] [--skin-path PATH]
// [--write-skin] [--strict]" asks for.
struct Md2ExportRequest {
    std::string scenePath;
    std::string md2Path;
    std::int32_t object = 0; // 1 for the scene's first object; 0: its first figure or model
    bool oneBox = false;
    bool player = false; // Quake II player frame names and "players/NAME/" skin name
    std::string playerName;
    std::string skinPath;   // the skin's name inside the game folder; empty: from where the MD2 goes
    bool writeSkin = false; // the skin file beside the MD2 too
    bool strict = false;    // warnings fail the export
};

// What "--export-gltf SCENE.ani OUT.glb|OUT.gltf [--object N | --all] [--morph-targets]" asks for.
struct GltfExportRequest {
    std::string scenePath;
    std::string gltfPath;
    std::int32_t object = 0;   // 1 for the scene's first object; 0: its first figure or model
    bool all = false;          // every figure and model of the scene
    bool morphTargets = false; // a model's MD2 frames as morph targets, whatever the settings say
};

// What "--render SCENE.ani OUTDIR [--size WxH] [--mode textured] [--frames A-B]" asks for; what it
// does not give comes from the renderer's saved settings (size, mode) or is the whole animation.
struct RenderCommandRequest {
    std::string scenePath;
    std::string folder;
    bool sizeGiven = false;
    int width = 0;
    int height = 0;
    bool modeGiven = false;
    scene::RenderMode mode = scene::RenderMode::Textured;
    bool framesGiven = false;
    std::int32_t firstFrame = 1; // from 1, both ends included
    std::int32_t lastFrame = 1;
};

struct ProgramCommandLine {
    StartAction action = StartAction::RunEditor;
    // The help or version text, or the refusal's one line; each ends with a newline.
    QString output;
    // The files and the server switches in the framework's document command line form.
    std::vector<std::string> documentArguments;
    Md2ExportRequest exportMd2;
    GltfExportRequest exportGltf;
    RenderCommandRequest render;
    // The toolkit's "-platform" and "-display" values, empty when not given.
    QString platform;
    QString display;
};

// arguments: the words after the program's name.
ProgramCommandLine ParseProgramCommandLine(const QStringList &arguments);

// "Marovex 0.1": the name and version the build gives.
QString ProgramVersionText();

} // namespace app
