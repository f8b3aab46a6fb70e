# The framework's dialogs: message boxes, file-open dialog, wait cursor, modal dialogs with data exchange.
list(APPEND FW_QT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowMessageSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaitCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntegerText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/Dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberEdit.cpp)
