# The program's menus, keys and toolbars as data.
target_sources(marovex_res PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProgramMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramToolBars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramTables.cpp)
