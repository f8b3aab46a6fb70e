// Application object: the one instance, event loop with idle work, settings, File commands.
#include "fw/docview/WinApp.h"

#include "fw/core/StringTable.h"
#include "fw/dialogs/WaitCursor.h"
#include "fw/dialogs/WindowMessageSink.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/Document.h"
#include "fw/docview/FileListOpen.h"
#include "fw/docview/FilePrompt.h"
#include "fw/docview/IdleLoop.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/SettingsStore.h"
#include "fw/docview/View.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <cctype>
#include <filesystem>

FW_IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// Set by the constructor and cleared by the destructor; the pointer does not own the object.
CWinApp *theApp = nullptr;

const char *const kRecentGroup = "Recent File List";

// Indexes count from 0 but stored keys from 1: index 0 is "File1".
QString RecentKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

// Same file: compared as absolute, normalised paths.
std::string Normalised(const std::string &path) {
    // With an error code absolute does not throw; on failure the path is compared as given.
    // Normalising works on the text alone, so "/a/b/../c.txt" becomes "/a/c.txt" but symbolic
    // links are not resolved.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

std::string LowerExtension(const std::string &path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

struct CWinApp::IdleDriver {
    // The loop calls OnIdle through the object, so a derived class's override is the one that
    // runs.
    explicit IdleDriver(CWinApp *app) : loop([app](long count) { return app->OnIdle(count); }) {}
    fw::IdleLoop loop;
};

CWinApp::CWinApp(const char *name) : appName(name ? name : fw::LoadString(IDS_APP_TITLE)) {
    theApp = this;
    OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    // Subtracting the first id turns the command into a list index, so the recent-file ids must be
    // consecutive and in list order.
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                   [this](unsigned id) { OnOpenRecentFile(static_cast<int>(id - ID_FILE_MRU_FILE1)); });
    // Entries past the end of the list are disabled: with two recent files, indexes 2 and 3 are
    // greyed. Before the list is loaded all of them are.
    OnUpdateCommandUIRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CCmdUI &ui) {
        int index = static_cast<int>(ui.id - ID_FILE_MRU_FILE1);
        ui.Enable(recentFiles && index < recentFiles->GetSize());
    });
}

CWinApp::~CWinApp() {
    // The idle driver goes first because its callback points back to this object.
    delete idle;
    for (CDocTemplate *docTemplate : templates)
        delete docTemplate;
    // A later application object may have taken the place; its registration is left alone.
    if (theApp == this)
        theApp = nullptr;
}

std::int32_t CWinApp::InitInstance() { return 1; }

std::int32_t CWinApp::ExitInstance() {
    // An override must call this version, or save for itself, to keep the list saved on exit.
    SaveStdProfileSettings();
    return 0;
}

std::int32_t CWinApp::Run() {
    // Without a Qt application there is no loop to run, and control goes straight to the clean-up.
    if (QCoreApplication::instance()) {
        StartIdleProcessing();
        QCoreApplication::exec();
        StopIdleProcessing();
    }
    // The window has closed with its documents; the frame object goes before the exit step.
    delete mainWnd;
    // Cleared so that ExitInstance and GetMainWnd do not see the deleted frame.
    mainWnd = nullptr;
    return ExitInstance();
}

std::int32_t CWinApp::OnIdle(long count) {
    // Count 0 refreshes the command state and answers 1 to ask for another call; count 1 then
    // answers 0 and ends the round.
    if (count <= 0) {
        if (mainWnd)
            mainWnd->OnIdleUpdateCmdUI();
        return 1;
    }
    return 0;
}

void CWinApp::StartIdleProcessing() {
    // The driver is made on first use and kept when stopped, so processing can be started again.
    if (!idle)
        idle = new IdleDriver(this);
    idle->loop.Start();
}

void CWinApp::StopIdleProcessing() {
    if (idle)
        idle->loop.Stop();
}

void CWinApp::AddDocTemplate(CDocTemplate *docTemplate) {
    // Order matters: the first template added serves File New and files whose extension matches
    // none.
    if (docTemplate)
        templates.push_back(docTemplate);
}

void CWinApp::LoadStdProfileSettings(int maxRecent) {
    recentFiles = std::make_unique<CRecentFileList>(maxRecent);
    // The key and name are read here, so SetRegistryKey has to be called before loading to have an
    // effect.
    const std::unique_ptr<QSettings> settings = fw::OpenSettings(registryKey, appName, kRecentGroup);
    std::vector<std::string> paths;
    for (int i = 0; i < maxRecent; ++i) {
        QString path = settings->value(RecentKey(i)).toString();
        // Gaps are closed up: stored File1 and File3 become entries 0 and 1, and the next save
        // writes them as File1 and File2.
        if (!path.isEmpty())
            paths.push_back(path.toStdString());
    }
    recentFiles->SetEntries(paths);
}

void CWinApp::SaveStdProfileSettings() {
    if (!recentFiles)
        return;
    const std::unique_ptr<QSettings> settings = fw::OpenSettings(registryKey, appName, kRecentGroup);
    // Running to the maximum size removes keys the list no longer fills. With a maximum of 4 and
    // two entries, File1 and File2 are written while File3 and File4 are removed.
    for (int i = 0; i < recentFiles->GetMaxSize(); ++i) {
        if (i < recentFiles->GetSize())
            settings->setValue(RecentKey(i), QString::fromStdString(recentFiles->GetAt(i)));
        else
            settings->remove(RecentKey(i));
    }
}

void CWinApp::AddToRecentFileList(const std::string &path) {
    if (!recentFiles)
        return;
    recentFiles->Add(path);
    // Stored at once, so the entry does not depend on reaching ExitInstance.
    SaveStdProfileSettings();
}

CDocument *CWinApp::OpenDocumentFile(const std::string &path) {
    // An empty path is refused because OnFileNew passes one to a template to ask for a new
    // document.
    if (path.empty() || templates.empty())
        return nullptr;
    std::string wanted = Normalised(path);
    // A document already open is shown again rather than opened twice.
    for (CDocTemplate *docTemplate : templates)
        for (CDocument *doc : docTemplate->GetDocuments())
            if (!doc->GetPathName().empty() && Normalised(doc->GetPathName()) == wanted) {
                // The first view that has a frame is brought forward; the document is returned
                // even when none has.
                for (CView *view : doc->GetViews())
                    if (CMDIChildWnd *frame = view->GetParentFrame()) {
                        frame->ActivateFrame();
                        break;
                    }
                return doc;
            }
    CDocTemplate *chosen = templates.front();
    std::string ext = LowerExtension(path);
    for (CDocTemplate *docTemplate : templates) {
        std::string templateExt;
        // The "x" gives the extension a file name to follow: a bare ".txt" counts as a name
        // without an extension, while "x.txt" yields ".txt".
        if (docTemplate->GetDocString(templateExt, CDocTemplate::filterExt) &&
            LowerExtension("x" + templateExt) == ext) {
            chosen = docTemplate;
            break;
        }
    }
    // Lives until the return, so it covers the whole load.
    fw::CWaitCursor wait;
    return chosen->OpenDocumentFile(path);
}

void CWinApp::OnFileNew() {
    if (!templates.empty())
        templates.front()->OpenDocumentFile(std::string());
}

void CWinApp::OnFileOpen() {
    std::string path = DoPromptFileName(true, nullptr, std::string());
    if (!path.empty())
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit() {
    // Closing the window, rather than quitting the loop, lets its close handling refuse the exit.
    if (mainWnd && mainWnd->GetWindow())
        mainWnd->GetWindow()->close();
}

void CWinApp::OnOpenRecentFile(int index) {
    if (!recentFiles || index < 0 || index >= recentFiles->GetSize())
        return;
    // A copy, so it stays valid whatever opening does to the list.
    std::string path = recentFiles->GetAt(index);
    if (!OpenDocumentFile(path)) {
        // The file is gone or unreadable: it leaves the list.
        recentFiles->Remove(index);
        SaveStdProfileSettings();
    }
}

std::int32_t CWinApp::SaveAllModified() {
    // Stops at the first template that answers no; the ones after it are not asked.
    for (CDocTemplate *docTemplate : templates)
        if (!docTemplate->SaveAllModified())
            return 0;
    return 1;
}

void CWinApp::CloseAllDocuments() {
    for (CDocTemplate *docTemplate : templates)
        docTemplate->CloseAllDocuments();
}

std::string CWinApp::DoPromptFileName(bool openDialog, CDocTemplate *docTemplate, const std::string &fileName) {
    fw::FilePromptRequest request;
    request.openDialog = openDialog;
    request.fileName = fileName;
    std::vector<CDocTemplate *> offered;
    if (docTemplate)
        offered.push_back(docTemplate);
    else
        offered = templates;
    for (CDocTemplate *each : offered) {
        request.filter += each->GetFilterPair();
        std::string ext;
        // The first template with an extension supplies the default, without its dot: ".txt"
        // becomes "txt".
        if (request.defaultExt.empty() && each->GetDocString(ext, CDocTemplate::filterExt))
            request.defaultExt = ext[0] == '.' ? ext.substr(1) : ext;
    }
    // These filters are left out when saving or when a single template is given.
    if (openDialog && !docTemplate)
        request.filter += openOnlyFilters;
    request.filter += fw::LoadString(IDS_ALL_FILES_FILTER) + "|";
    return fw::PromptFileName(request);
}

std::int32_t CWinApp::RegisterShellFileTypes(bool) {
    // The system learns the types from the program's installed desktop entry; nothing to write
    // per user. The step still checks that every template names its type.
    for (CDocTemplate *docTemplate : templates) {
        std::string typeId;
        // The first template without a type id fails the whole step.
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId))
            return 0;
    }
    return 1;
}

void CWinApp::ParseCommandLine(CCommandLineInfo &info) { info.ParseArguments(arguments); }

std::int32_t CWinApp::ProcessShellCommand(CCommandLineInfo &info) {
    switch (info.shellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return 1;
    case CCommandLineInfo::FileOpen: {
        // Every file in a window of its own; those that fail are named together.
        const std::vector<std::string> files =
            info.fileNames.empty() ? std::vector<std::string>{info.fileName} : info.fileNames;
        // One file opened is enough for success, even if others failed.
        return fw::OpenFileList(files, [this](const std::string &path) { return OpenDocumentFile(path); }) > 0 ? 1 : 0;
    }
    case CCommandLineInfo::FileNothing:
        return 1;
    }
    // Reached only for a command value outside the cases above.
    return 0;
}

namespace fw {

CWinApp *GetApp() { return theApp; }

CMDIFrameWnd *GetMainWnd() { return theApp ? theApp->GetMainWnd() : nullptr; }

int AppMain(int argc, char **argv, const std::vector<std::string> &arguments) {
    QApplication qtApp(argc, argv);
    // The application object must be constructed before this call; without one the program ends
    // with code 1.
    CWinApp *app = GetApp();
    if (!app)
        return 1;
    InstallWindowMessageSink();
    // Set before InitInstance, so that ParseCommandLine already finds the arguments there.
    app->SetArguments(arguments);
    if (!app->InitInstance()) {
        // InitInstance may have made a window before it failed. It is deleted while the Qt
        // application still exists, and ExitInstance still runs.
        delete app->GetMainWnd();
        app->SetMainWnd(nullptr);
        return app->ExitInstance();
    }
    return app->Run();
}

} // namespace fw
