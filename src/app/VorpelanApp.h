// CVorpelanApp: the application object: start-up, the active document's idle work, its commands.
#pragma once

#include "fw/docview/WinApp.h"

#include <QSize>
#include <QString>

#include <cstdint>

class CVorpelanDoc;

class CVorpelanApp : public CWinApp {
    FW_DECLARE_DYNAMIC(CVorpelanApp)
public:
    // No name of its own: the framework takes string 57344.
    CVorpelanApp();

    // Framework set-up, the document template, the main frame, the shell and the command line;
    // 0 ends the program.
    std::int32_t InitInstance() override;
    // The framework's idle work, then the active document's.
    std::int32_t OnIdle(long count) override;
    // An MD2 model (by name or content) opens as a new untitled scene holding it; any other
    // file through the framework's open, then a window for every further view the scene file
    // holds. Every way in (Open, command line, drop, recent files) comes here.
    CDocument *OpenDocumentFile(const std::string &path) override;
    // The About box, modally.
    void OnAppAbout();

    // Where the shell registration writes: the user's data folder unless a caller chose another.
    QString shellDataHome;
    // The outer size of every new document window, where the framework puts it; invalid (as by
    // default) places them in the workspace instead. Measurements that need one view size set it.
    QSize newWindowSize;

private:
    CDocument *OpenModelAsScene(const std::string &path);
    // A file of an exchange format, imported into a new untitled scene; null after its message.
    CDocument *OpenImportAsScene(const std::string &path);
    // A new untitled scene of the program's one document kind, or nullptr.
    CVorpelanDoc *OpenUntitledScene();
};
