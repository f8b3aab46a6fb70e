# Tests of the framework's dialogs: name and number rules as logic, the windows under a display.
marovex_gtest(fw_dialog_rules_test
  ${CMAKE_CURRENT_LIST_DIR}/FileFilterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultExtensionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntegerTextTest.cpp)
target_link_libraries(fw_dialog_rules_test PRIVATE marovex_fw)

foreach(name WaitCursor WindowMessageSink FileDialog Dialog)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" snake ${name})
  string(TOLOWER "fw_${snake}_test" target)
  marovex_qtest(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}Test.cpp)
  target_link_libraries(${target} PRIVATE marovex_fw)
endforeach()
