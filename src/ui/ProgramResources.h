// The program's Qt resources (toolbar strips, icons, shell files), linked from res/marovex.qrc.
#pragma once

namespace ui {

// Makes the resources reachable under ":/res/"; safe to call more than once.
void LoadProgramResources();

// Paths of the resources the windows and the shell registration use.
constexpr const char *kMainIconPath = ":/res/images/marovex.png";
constexpr const char *kDocumentIconPath = ":/res/images/document.png";
constexpr const char *kDesktopEntryPath = ":/res/shell/marovex.desktop";
constexpr const char *kMimePackagePath = ":/res/shell/marovex-mime.xml";

} // namespace ui
