# The Options dialog joins the ui library; it needs the framework's dialogs.
if(TARGET marovex_fw AND TARGET marovex_ui)
  target_sources(marovex_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OptionsDlg.cpp)
  target_link_libraries(marovex_ui PUBLIC marovex_fw marovex_res)
endif()
