// One table of options drives the parser and the help; the old switch forms still count.
#include "app/ProgramCommandLine.h"

#include "export/Md2PlayerName.h"
#include "export/Md2SkinName.h"
#include "fw/docview/CommandLineInfo.h"
#include "ui/render/RenderSettings.h"

#include <QCommandLineParser>

#include <algorithm>

namespace app {

namespace {

constexpr const char *kProgram = "marovex";
constexpr const char *kHelp = "help";
constexpr const char *kVersion = "version";
constexpr const char *kEmbedding = "embedding";
constexpr const char *kAutomation = "automation";
constexpr const char *kPlatform = "platform";
constexpr const char *kDisplay = "display";
constexpr const char *kExportMd2 = "export-md2";
constexpr const char *kExportGltf = "export-gltf";
constexpr const char *kAll = "all";
constexpr const char *kMorphTargets = "morph-targets";
constexpr const char *kObject = "object";
constexpr const char *kOneBox = "one-box";
constexpr const char *kPlayer = "player";
constexpr const char *kSkinPath = "skin-path";
constexpr const char *kWriteSkin = "write-skin";
constexpr const char *kStrict = "strict";
constexpr const char *kRender = "render";
constexpr const char *kSize = "size";
constexpr const char *kMode = "mode";
constexpr const char *kFrames = "frames";

struct OptionRow {
    QStringList names;
    // Empty for a flag; the placeholder the help shows for an option that takes a value.
    QString valueName;
    QString description;
    // The toolkit's own options: accepted and left to it, not listed one by one.
    bool toolkit = false;
};

// New options go here: a row each; the help lists them in this order.
const std::vector<OptionRow> &OptionRows() {
    static const std::vector<OptionRow> rows = [] {
        std::vector<OptionRow> list = {
            {{"h", kHelp}, {}, "Show this help and end."},
            {{"v", kVersion}, {}, "Show the program's name and version and end."},
            {{kEmbedding}, {}, "Start as an embedded server, the window hidden (also -Embedding, /Embedding)."},
            {{kAutomation}, {}, "Start as an automation server, the window hidden (also -Automation, /Automation)."},
            {{kExportMd2},
             "scene.ani",
             "Write a figure or model of the scene as the MD2 file named after it, "
             "every animation frame, without a window or display; then end."},
            {{kExportGltf},
             "scene.ani",
             "Write a figure or model of the scene (or all of them) as the glTF file "
             "named after it, binary for *.glb, JSON for *.gltf, with skeletons and "
             "the animation, without a window or display; then end."},
            {{kObject},
             "N",
             "With --export-md2 or --export-gltf: the scene's Nth object (from 1); else its first "
             "figure or model."},
            {{kAll}, {}, "With --export-gltf: every figure and model of the scene."},
            {{kMorphTargets},
             {},
             "With --export-gltf: a model's MD2 frames as morph targets, the frame it shows "
             "animated by their weights."},
            {{kOneBox}, {}, "With --export-md2: one box for all frames (no wobble); else one per frame."},
            {{kPlayer},
             "name",
             "With --export-md2: Quake II player frame names (warned about when the animation's "
             "differ) and the skin named players/<name>/skin.pcx."},
            {{kSkinPath},
             "path",
             "With --export-md2: the skin's name as the game looks it up (models/monsters/soldier/skin.pcx); else "
             "the MD2's path inside its game folder (baseq2, or one holding models/ or players/)."},
            {{kWriteSkin}, {}, "With --export-md2: also write the skin file beside the MD2 file under that name."},
            {{kStrict},
             {},
             "With --export-md2: a warning (skin size, player frames, engine memory) fails the export: "
             "nothing is written, exit code 1."},
            {{kRender},
             "scene.ani",
             "Render the scene's animation to PNG files NAME_0001.png... in the folder named after it "
             "(made if missing), through the camera of the scene's first view, without a window or "
             "display; then end."},
            {{kSize}, "WxH", "With --render: the frames' size in pixels (16 to 8192 a side); else the renderer's."},
            {{kMode}, "mode", "With --render: textured, shaded, wireframe or wireframeNoBack; else the renderer's."},
            {{kFrames}, "A-B", "With --render: only frames A to B (from 1), or frame A alone; else every frame."},
        };
        for (const char *name :
             {kPlatform, kDisplay, "style", "stylesheet", "geometry", "qwindowgeometry", "qwindowtitle", "qwindowicon",
              "platformpluginpath", "platformtheme", "plugin", "session", "name", "title"})
            list.push_back({{name}, "value", {}, true});
        for (const char *name : {"reverse", "nograb", "dograb", "sync", "widgetcount"})
            list.push_back({{name}, {}, {}, true});
        return list;
    }();
    return rows;
}

constexpr const char *kFileArgument = "[file]";
constexpr const char *kExportUsage = "--export-md2 scene.ani out.md2 [--object N] [--one-box] [--player name]\n"
                                     "              [--skin-path path] [--write-skin] [--strict]";
constexpr const char *kGltfExportUsage =
    "--export-gltf scene.ani out.glb|out.gltf [--object N | --all] [--morph-targets]";
constexpr const char *kRenderUsage = "--render scene.ani folder [--size WxH] [--mode textured] [--frames A-B]";
constexpr const char *kFileDescription = "A scene file (*.ani), or an MD2 model (*.md2) for a new scene, to open; "
                                         "without one the editor starts with no document.";
constexpr const char *kToolkitNote = "The toolkit's own options (-platform, -display, -style, -geometry, ...) are "
                                     "passed on to it.";

QString OptionLabel(const OptionRow &row) {
    QStringList parts;
    for (const QString &name : row.names)
        parts << (name.size() == 1 ? "-" : "--") + name;
    QString label = parts.join(QStringLiteral(", "));
    if (!row.valueName.isEmpty())
        label += " <" + row.valueName + ">";
    return label;
}

QString HelpText() {
    std::vector<std::pair<QString, QString>> lines;
    for (const OptionRow &row : OptionRows())
        if (!row.toolkit)
            lines.emplace_back(OptionLabel(row), row.description);
    int width = QString::fromUtf8(kFileArgument).size();
    for (const auto &line : lines)
        width = std::max(width, int(line.first.size()));
    auto column = [width](const QString &label, const QString &text) {
        return "  " + label.leftJustified(width + 2) + text + "\n";
    };
    QString text = QStringLiteral("Usage: %1 [options] %2\n       %1 %3\n       %1 %4\n       %1 %5\n")
                       .arg(kProgram, kFileArgument, kExportUsage, kGltfExportUsage, kRenderUsage);
    text += "Poses and animates 3D characters: scenes of textured MD2 models and boned figures.\n\nOptions:\n";
    for (const auto &line : lines)
        text += column(line.first, line.second);
    text += "\nArguments:\n" + column(kFileArgument, kFileDescription);
    text += QStringLiteral("\n%1\n").arg(kToolkitNote);
    return text;
}

ProgramCommandLine Refused(const QString &reason) {
    ProgramCommandLine result;
    result.action = StartAction::Refuse;
    result.output = QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(kProgram, reason);
    return result;
}

// The object's number of --object, 0 when not given; false (and the refusal) for a bad one.
bool ObjectNumber(const QCommandLineParser &parser, std::int32_t &object, ProgramCommandLine &refusal) {
    object = 0;
    if (!parser.isSet(kObject))
        return true;
    bool number = false;
    const int value = parser.value(kObject).toInt(&number);
    if (!number || value < 1) {
        refusal = Refused(QStringLiteral("--object takes a number from 1, not '%1'.").arg(parser.value(kObject)));
        return false;
    }
    object = value;
    return true;
}

// How a run without a window ("--render SCENE.ani OUT") names what it writes, in its refusals.
struct RunOutputWords {
    const char *option;  // the run's option, which takes the scene: "export-md2"
    const char *needed;  // what a missing word leaves out: "the MD2 file to write"
    const char *oneOnly; // what more than one word is refused with: "writes one MD2 file"
    const char *nameOf;  // whose empty name is refused: "the MD2 file's"
};

// The scene (the run's option's value) and the output (the one positional word) of a run without a
// window; false (and the refusal) when the output is missing or doubled, or either name is empty.
bool SceneAndOutput(const QCommandLineParser &parser, const RunOutputWords &words, std::string &scene,
                    std::string &output, ProgramCommandLine &refusal) {
    const QStringList files = parser.positionalArguments();
    const QString option = QStringLiteral("--") + words.option;
    if (files.size() != 1) {
        refusal =
            Refused(files.isEmpty() ? QStringLiteral("%1 needs the scene and %2.").arg(option, words.needed)
                                    : QStringLiteral("%1 %2, not %3.").arg(option, words.oneOnly).arg(files.size()));
        return false;
    }
    if (parser.value(words.option).isEmpty()) {
        refusal = Refused(QStringLiteral("%1 needs the scene's name; it was empty.").arg(option));
        return false;
    }
    if (files.front().isEmpty()) {
        refusal = Refused(QStringLiteral("%1 needs %2 name; it was empty.").arg(option, words.nameOf));
        return false;
    }
    scene = parser.value(words.option).toStdString();
    output = files.front().toStdString();
    return true;
}

// "--export-md2 SCENE.ani OUT.md2" with its own options; the output file is the one positional word.
ProgramCommandLine ExportRequest(const QCommandLineParser &parser) {
    ProgramCommandLine result;
    result.action = StartAction::ExportMd2;
    Md2ExportRequest &request = result.exportMd2;
    ProgramCommandLine refusal;
    if (!SceneAndOutput(parser, {kExportMd2, "the MD2 file to write", "writes one MD2 file", "the MD2 file's"},
                        request.scenePath, request.md2Path, refusal))
        return refusal;
    for (const char *name : {kAll, kMorphTargets})
        if (parser.isSet(name))
            return Refused(QStringLiteral("--%1 belongs with --export-gltf.").arg(name));
    if (!ObjectNumber(parser, request.object, refusal))
        return refusal;
    request.oneBox = parser.isSet(kOneBox);
    request.player = parser.isSet(kPlayer);
    request.playerName = parser.value(kPlayer).toStdString();
    // It becomes a folder of the skin's name ("players/NAME/"): one part, nothing that climbs out.
    if (request.player && !IsPlayerName(request.playerName))
        return Refused(QStringLiteral("--player takes one name of letters, digits, '_' and '-', not '%1'.")
                           .arg(parser.value(kPlayer)));
    if (request.player && parser.isSet(kSkinPath))
        return Refused(QStringLiteral("--player names the skin players/<name>/skin.pcx; --skin-path cannot name "
                                      "another."));
    request.skinPath = parser.value(kSkinPath).toStdString();
    if (parser.isSet(kSkinPath) && !IsGameSkinPath(request.skinPath))
        return Refused(QStringLiteral("--skin-path takes a path inside the game folder "
                                      "(models/x/skin.pcx: no leading '/', no '..', at most 63 bytes), not '%1'.")
                           .arg(parser.value(kSkinPath)));
    request.writeSkin = parser.isSet(kWriteSkin);
    request.strict = parser.isSet(kStrict);
    return result;
}

// "--export-gltf SCENE.ani OUT" with --object N or --all; the output file is the one positional word.
ProgramCommandLine GltfExportRequestOf(const QCommandLineParser &parser) {
    ProgramCommandLine result;
    result.action = StartAction::ExportGltf;
    GltfExportRequest &request = result.exportGltf;
    ProgramCommandLine refusal;
    if (!SceneAndOutput(parser, {kExportGltf, "the glTF file to write", "writes one glTF file", "the glTF file's"},
                        request.scenePath, request.gltfPath, refusal))
        return refusal;
    for (const char *name : {kOneBox, kPlayer})
        if (parser.isSet(name))
            return Refused(QStringLiteral("--%1 belongs with --export-md2.").arg(name));
    if (parser.isSet(kObject) && parser.isSet(kAll))
        return Refused(QStringLiteral("--export-gltf takes --object or --all, not both."));
    request.all = parser.isSet(kAll);
    request.morphTargets = parser.isSet(kMorphTargets);
    if (!ObjectNumber(parser, request.object, refusal))
        return refusal;
    return result;
}

// "--render SCENE.ani OUTDIR" with its own options; the folder is the one positional word.
ProgramCommandLine RenderRequestOf(const QCommandLineParser &parser) {
    ProgramCommandLine result;
    result.action = StartAction::Render;
    RenderCommandRequest &request = result.render;
    ProgramCommandLine refusal;
    if (!SceneAndOutput(parser, {kRender, "the folder for the frames", "writes into one folder", "the folder's"},
                        request.scenePath, request.folder, refusal))
        return refusal;
    request.sizeGiven = parser.isSet(kSize);
    if (request.sizeGiven && !render::ParseFrameSize(parser.value(kSize).toStdString(), request.width, request.height))
        return Refused(QStringLiteral("--size takes WIDTHxHEIGHT in pixels, %1 to %2 a side, not '%3'.")
                           .arg(render::kMinFrameSide)
                           .arg(render::kMaxFrameSide)
                           .arg(parser.value(kSize)));
    request.modeGiven = parser.isSet(kMode);
    if (request.modeGiven && !render::RenderModeFromName(parser.value(kMode).toStdString(), request.mode))
        return Refused(QStringLiteral("--mode takes textured, shaded, wireframe or wireframeNoBack, not '%1'.")
                           .arg(parser.value(kMode)));
    request.framesGiven = parser.isSet(kFrames);
    render::FrameRange range;
    if (request.framesGiven && !render::ParseFrameRange(parser.value(kFrames).toStdString(), range))
        return Refused(
            QStringLiteral(
                "--frames takes A-B, the first and last frame from 1 (A not after B), or one frame, not '%1'.")
                .arg(parser.value(kFrames)));
    request.firstFrame = range.first;
    request.lastFrame = range.last;
    return result;
}

} // namespace

QString ProgramVersionText() { return QStringLiteral(MAROVEX_PROGRAM_NAME " " MAROVEX_VERSION); }

ProgramCommandLine ParseProgramCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    // Qt's and the old switches are single-dash words ("-platform", "-Embedding").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow &row : OptionRows())
        parser.addOption(row.valueName.isEmpty() ? QCommandLineOption(row.names, row.description)
                                                 : QCommandLineOption(row.names, row.description, row.valueName));

    // The server switches keep their old forms in any case: "/Embedding", "-AUTOMATION".
    QStringList words{QString::fromUtf8(kProgram)};
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        const std::string word = argument.toStdString();
        const std::string name = CCommandLineInfo::SwitchName(word);
        const bool serverSwitch =
            !optionsEnded && CCommandLineInfo::IsSwitch(word) && (name == kEmbedding || name == kAutomation);
        words << (serverSwitch ? QStringLiteral("--") + QString::fromStdString(name) : argument);
        optionsEnded = optionsEnded || argument == QLatin1String("--");
    }
    if (!parser.parse(words))
        return Refused(parser.errorText());

    ProgramCommandLine result;
    if (parser.isSet(kHelp)) {
        result.action = StartAction::ShowHelp;
        result.output = HelpText();
        return result;
    }
    if (parser.isSet(kVersion)) {
        result.action = StartAction::ShowVersion;
        result.output = ProgramVersionText() + "\n";
        return result;
    }
    if (parser.isSet(kExportMd2) && parser.isSet(kExportGltf))
        return Refused(QStringLiteral("--export-md2 and --export-gltf are two runs."));
    if (parser.isSet(kRender) && (parser.isSet(kExportMd2) || parser.isSet(kExportGltf)))
        return Refused(QStringLiteral("--render and an export are two runs."));
    if (!parser.isSet(kRender))
        for (const char *name : {kSize, kMode, kFrames})
            if (parser.isSet(name))
                return Refused(QStringLiteral("--%1 belongs with --render.").arg(name));
    if (parser.isSet(kRender)) {
        for (const char *name : {kObject, kOneBox, kPlayer, kSkinPath, kWriteSkin, kStrict})
            if (parser.isSet(name))
                return Refused(QStringLiteral("--%1 belongs with --export-md2.").arg(name));
        for (const char *name : {kAll, kMorphTargets})
            if (parser.isSet(name))
                return Refused(QStringLiteral("--%1 belongs with --export-gltf.").arg(name));
        return RenderRequestOf(parser);
    }
    if (parser.isSet(kExportMd2))
        return ExportRequest(parser);
    if (parser.isSet(kExportGltf))
        return GltfExportRequestOf(parser);
    for (const char *name : {kObject, kOneBox, kPlayer, kSkinPath, kWriteSkin, kStrict})
        if (parser.isSet(name))
            return Refused(QStringLiteral("--%1 belongs with --export-md2.").arg(name));
    for (const char *name : {kAll, kMorphTargets})
        if (parser.isSet(name))
            return Refused(QStringLiteral("--%1 belongs with --export-gltf.").arg(name));
    for (const char *name : {kEmbedding, kAutomation})
        if (parser.isSet(name))
            result.documentArguments.push_back(std::string("-") + name);
    // After "--" every word is a file ("marovex -- --help" opens the file "--help"); the framework's
    // command line learns it from the same mark.
    const QStringList files = parser.positionalArguments();
    const qsizetype dash = arguments.indexOf(QStringLiteral("--"));
    const qsizetype firstAfterDash = dash < 0 ? files.size() : files.size() - (arguments.size() - dash - 1);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        if (i == firstAfterDash)
            result.documentArguments.push_back("--");
        // What the framework would take for a switch cannot reach it as a file.
        if (i < firstAfterDash && CCommandLineInfo::IsSwitch(file.toStdString()))
            return Refused(QStringLiteral("Unknown option '%1'.").arg(file));
        result.documentArguments.push_back(file.toStdString());
    }
    result.platform = parser.value(kPlatform);
    result.display = parser.value(kDisplay);
    return result;
}

} // namespace app
