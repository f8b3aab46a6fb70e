# The About box joins the glview library; it needs the framework's dialogs.
if(TARGET marovex_fw AND TARGET marovex_glview)
  target_sources(marovex_glview PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp)
  target_link_libraries(marovex_glview PUBLIC marovex_fw marovex_res marovex_gl)
endif()
