# The Options dialog on screen.
if(TARGET marovex_fw AND TARGET marovex_ui)
  marovex_qtest(options_dlg_test ${CMAKE_CURRENT_LIST_DIR}/OptionsDlgTest.cpp)
  target_link_libraries(options_dlg_test PRIVATE marovex_ui)
endif()
