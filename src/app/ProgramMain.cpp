// Decided before the toolkit starts: it would need a display, and abort without one.
#include "app/ProgramMain.h"

#include "app/CommandLineExport.h"
#include "app/CommandLineRender.h"
#include "app/ProgramCommandLine.h"
#include "fw/core/HeapTuning.h"
#include "fw/docview/DisplayCheck.h"
#include "fw/docview/WinApp.h"
#include "import/ImportChild.h"

#include <cstdio>
#include <cstring>

namespace app {

int RunProgram(int argc, char **argv) {
    // The editor's import child: no toolkit, no display, one file.
    if (argc == 3 && std::strcmp(argv[1], import::kImportChildSwitch) == 0)
        return import::RunImportChild(argv[2]);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ProgramCommandLine commandLine = ParseProgramCommandLine(arguments);
    switch (commandLine.action) {
    case StartAction::ShowHelp:
    case StartAction::ShowVersion:
        std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
        return 0;
    case StartAction::Refuse:
        std::fputs(commandLine.output.toLocal8Bit().constData(), stderr);
        return kExitBadCommandLine;
    case StartAction::ExportMd2:
        return RunMd2Export(commandLine.exportMd2);
    case StartAction::ExportGltf:
        return RunGltfExport(commandLine.exportGltf);
    case StartAction::Render:
        return RunRender(commandLine.render);
    case StartAction::RunEditor:
        break;
    }
    if (!fw::CanReachDisplay(commandLine.platform.toStdString(), commandLine.display.toStdString())) {
        std::fputs(fw::kNoDisplayMessage, stderr);
        return 1;
    }
    fw::KeepFreedHeapForNextFrames();
    return fw::AppMain(argc, argv, commandLine.documentArguments);
}

} // namespace app
