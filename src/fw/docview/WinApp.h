// Application object: start-up and exit hooks, the event loop with idle counts, templates,
// settings with the recent-file list, and the application's File commands.
#pragma once

#include "fw/docview/CmdTarget.h"
#include "fw/docview/CommandLineInfo.h"
#include "fw/docview/RecentFileList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CMDIFrameWnd;

// The organisation key of the settings store.
constexpr const char *kDefaultRegistryKey = "Local AppWizard-Generated Applications";
constexpr int kRecentFileCount = 4;

class CWinApp : public CCmdTarget {
    FW_DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application's name is string 57344. There is one application object.
    explicit CWinApp(const char *appName = nullptr);
    ~CWinApp() override;

    // Start-up: answers 1 to run the event loop, 0 to end the program.
    virtual std::int32_t InitInstance();
    // Exit: saves the settings; answers the program's exit code.
    virtual std::int32_t ExitInstance();
    // The event loop with idle processing until the main window closes; answers ExitInstance's code.
    virtual std::int32_t Run();
    // Called with 0, 1, 2, ... while the event queue stays empty and the previous call answered
    // non-zero; the next event restarts the count at 0. The framework's own work is at count 0
    // (toolbar state, lock indicators); it answers 1 for count 0 and 0 after.
    virtual std::int32_t OnIdle(long count);
    // Starts the idle counting without Run (Run starts it too).
    void StartIdleProcessing();
    void StopIdleProcessing();

    const std::string &GetAppName() const { return appName; }
    CMDIFrameWnd *GetMainWnd() const { return mainWnd; }
    void SetMainWnd(CMDIFrameWnd *frame) { mainWnd = frame; }

    // Templates are owned by the application from here on.
    void AddDocTemplate(CDocTemplate *docTemplate);
    const std::vector<CDocTemplate *> &GetDocTemplates() const { return templates; }

    // Settings: organisation key, then the application's name.
    void SetRegistryKey(const std::string &key) { registryKey = key; }
    const std::string &GetRegistryKey() const { return registryKey; }
    // Reads the recent-file list (maxRecent entries) from the settings.
    void LoadStdProfileSettings(int maxRecent = kRecentFileCount);
    void SaveStdProfileSettings();
    CRecentFileList *GetRecentFileList() { return recentFiles.get(); }
    // Puts path first in the recent-file list and stores the list.
    virtual void AddToRecentFileList(const std::string &path);

    // Opens path as a document of the first template whose extension matches (else the first).
    virtual CDocument *OpenDocumentFile(const std::string &path);
    // File commands the application carries out.
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // Recent-file entry index (0 newest): opens it; a file that no longer opens leaves the list.
    void OnOpenRecentFile(int index);
    std::int32_t SaveAllModified();
    void CloseAllDocuments();
    // The open or save-as prompt for docTemplate's files (all templates when null); empty on cancel.
    virtual std::string DoPromptFileName(bool openDialog, CDocTemplate *docTemplate, const std::string &fileName);
    // Files the Open prompt offers after the documents' own (description|pattern pairs), for
    // an application that opens more than its documents.
    void SetOpenOnlyFilters(const std::string &filters) { openOnlyFilters = filters; }

    // Steps that have no counterpart on this platform; they answer success.
    std::int32_t InitComponentSupport() { return 1; }
    void EnableControlContainer() {}
    std::int32_t Enable3dControls() { return 1; }
    // Documents may be opened through the system's file associations (the command line here).
    void EnableShellOpen() { shellOpenEnabled = true; }
    // Records the document types for the system's file-type registry. 1 on success.
    std::int32_t RegisterShellFileTypes(bool compatibility = false);

    // The arguments after the program name (fw::AppMain sets them).
    void SetArguments(const std::vector<std::string> &arguments) { this->arguments = arguments; }
    void ParseCommandLine(CCommandLineInfo &info);
    // New: a new document; Open: opens fileName; Nothing: nothing. 1 on success.
    std::int32_t ProcessShellCommand(CCommandLineInfo &info);

private:
    struct IdleDriver;
    std::string appName;
    std::string registryKey;
    CMDIFrameWnd *mainWnd = nullptr;
    std::vector<CDocTemplate *> templates;
    std::unique_ptr<CRecentFileList> recentFiles;
    std::vector<std::string> arguments;
    bool shellOpenEnabled = false;
    IdleDriver *idle = nullptr;
    std::string openOnlyFilters;
};

namespace fw {

// The one application object, or none before it is constructed.
CWinApp *GetApp();
// The application's main window, or none.
CMDIFrameWnd *GetMainWnd();
// The program's entry once its command line is read: makes the Qt application (which takes its
// own options from argv), gives the application object arguments as its document command line,
// runs InitInstance and Run. Answers the exit code.
int AppMain(int argc, char **argv, const std::vector<std::string> &arguments);

} // namespace fw
