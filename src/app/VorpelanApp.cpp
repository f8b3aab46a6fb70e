// Application start-up in its fixed order, idle hand-over and the application's commands.
#include "app/VorpelanApp.h"

#include "app/ChildFrm.h"
#include "app/ShellRegistration.h"
#include "doc/ModelScene.h"
#include "doc/VorpelanDoc.h"
#include "doc/importer/FileImport.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/WaitCursor.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/ResourceTables.h"
#include "glview/AboutDlg.h"
#include "import/ImportFormats.h"
#include "mesh/Model.h"
#include "res/ProgramTables.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/MainFrm.h"
#include "ui/ProgramResources.h"
#include "ui/ViewPrinter.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <memory>

FW_IMPLEMENT_DYNAMIC(CVorpelanApp, CWinApp)

CVorpelanApp::CVorpelanApp() {
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    SetOpenOnlyFilters(doc::ModelOpenFilters());
    // The printer set up here is the one the print commands use.
    OnCommand(ID_FILE_PRINT_SETUP, [this] { ui::RunPrintSetup(GetMainWnd() ? GetMainWnd()->GetWidget() : nullptr); });
}

CVorpelanDoc *CVorpelanApp::OpenUntitledScene() {
    if (GetDocTemplates().empty())
        return nullptr;
    CDocument *opened = GetDocTemplates().front()->OpenDocumentFile(std::string());
    return opened && opened->IsKindOf(FW_RUNTIME_CLASS(CVorpelanDoc)) ? static_cast<CVorpelanDoc *>(opened) : nullptr;
}

CDocument *CVorpelanApp::OpenModelAsScene(const std::string &path) {
    fw::CWaitCursor wait;
    auto model = std::make_unique<CModel>();
    if (model->LoadModel(path) != 1) {
        fw::MessageBoxById(IDS_BAD_MODEL);
        return nullptr;
    }
    // Untitled: the model is never the scene's path, and saving asks for a scene name.
    CVorpelanDoc *scene = OpenUntitledScene();
    if (!scene)
        return nullptr;
    doc::StartSceneWithModel(*scene, model.release());
    return scene;
}

CDocument *CVorpelanApp::OpenImportAsScene(const std::string &path) {
    fw::CWaitCursor wait;
    doc::PreparedImport prepared;
    if (!doc::PrepareImport(path, doc::ImportedKind::Model, prepared))
        return nullptr;
    CVorpelanDoc *scene = OpenUntitledScene();
    if (!scene)
        return nullptr;
    doc::AddPreparedImport(*scene, prepared);
    return scene;
}

std::int32_t CVorpelanApp::InitInstance() {
    // What the frames and views are built from, before anything is made.
    ui::LoadProgramResources();
    fw::SetResourceTables(&res::ProgramTables());

    if (!InitComponentSupport()) {
        fw::MessageBoxById(IDS_OLE_INIT_FAILED, fw::kMbOk);
        return 0;
    }
    EnableControlContainer();
    Enable3dControls();
    SetRegistryKey(kDefaultRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(new CMultiDocTemplate(IDR_VORPELTYPE, FW_RUNTIME_CLASS(CVorpelanDoc), FW_RUNTIME_CLASS(CChildFrm),
                                         FW_RUNTIME_CLASS(CEditorView)));

    auto *mainFrame = new CMainFrm;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME, kWsOverlappedWindow | kFwsAddToTitle)) {
        delete mainFrame;
        return 0;
    }
    SetMainWnd(mainFrame);

    mainFrame->DragAcceptFiles();
    EnableShellOpen();
    RegisterShellFileTypes(true);
    // The desktop learns of the program and its documents from files in the user's data folder,
    // unless the system's own entry (an installed package's) already starts this program: then
    // the user keeps no files of ours that would outlive the package.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList systemData = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    systemData.removeAll(userData);
    const QString program = QCoreApplication::applicationFilePath();
    if (!app::SystemEntryStarts(systemData, program))
        app::RegisterForUser(shellDataHome.isEmpty() ? userData : shellDataHome, program, true);

    // Starting without a file makes no document.
    CCommandLineInfo commandLine;
    commandLine.shellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(commandLine);
    if (commandLine.runEmbedded || commandLine.runAutomated)
        return 1; // a server start: the window stays hidden
    // A file that cannot be opened has shown its message; the editor then starts as it does
    // without one, rather than ending with nothing on the screen.
    ProcessShellCommand(commandLine);

    mainFrame->ShowWindow(kSwShowMaximized);
    mainFrame->UpdateWindow();
    return 1;
}

CDocument *CVorpelanApp::OpenDocumentFile(const std::string &path) {
    // Routed before the scene reader, which takes scene files only.
    if (doc::IsModelFile(path))
        return OpenModelAsScene(path);
    if (import::IsImportFile(path))
        return OpenImportAsScene(path);
    CDocument *document = CWinApp::OpenDocumentFile(path);
    if (document && document->IsKindOf(FW_RUNTIME_CLASS(CVorpelanDoc)))
        static_cast<CVorpelanDoc *>(document)->OpenSavedViews();
    return document;
}

std::int32_t CVorpelanApp::OnIdle(long count) {
    std::int32_t more = CWinApp::OnIdle(count);
    if (CVorpelanDoc *active = CVorpelanDoc::GetActiveDocument())
        more = active->IdleWork(static_cast<std::int32_t>(count)) || more;
    return more;
}

void CVorpelanApp::OnAppAbout() {
    CMDIFrameWnd *frame = GetMainWnd();
    CAboutDlg about(frame ? frame->GetWidget() : nullptr);
    about.DoModal();
}
