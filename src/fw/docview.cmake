# The framework's document/view part: command routing, documents, views, templates, frames,
# bars, the application with idle counts and settings.
list(APPEND FW_QT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CmdTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/View.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MDIChild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MDIFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilePrompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentFileList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IdleLoop.h
  ${CMAKE_CURRENT_LIST_DIR}/IdleLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinApp.cpp)

# The lock indicators ask the X server; linked once marovex_fw exists.
find_package(X11 REQUIRED)
cmake_language(DEFER CALL target_link_libraries marovex_fw PRIVATE X11::X11)
