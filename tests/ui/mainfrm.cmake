# The main frame's parts on their own: printing geometry and output, help page text.
if(TARGET marovex_app)
  marovex_qtest(frame_parts_tests ${CMAKE_CURRENT_LIST_DIR}/FramePartsTest.cpp)
  target_link_libraries(frame_parts_tests PRIVATE marovex_ui)
endif()
