# The About box on screen, with and without a current OpenGL context.
if(TARGET marovex_fw AND TARGET marovex_glview)
  marovex_qtest(about_dlg_test ${CMAKE_CURRENT_LIST_DIR}/AboutDlgTest.cpp)
  target_link_libraries(about_dlg_test PRIVATE marovex_glview)
endif()
