# Tests of the toolkit-free framework services (files, text, lists, run-time classes, messages).
marovex_gtest(fw_core_test ${CMAKE_CURRENT_LIST_DIR}/CoreServicesTest.cpp)
target_link_libraries(fw_core_test PRIVATE marovex_fwcore)

marovex_gtest(fw_file_kinds_test ${CMAKE_CURRENT_LIST_DIR}/FileKindsTest.cpp)
target_link_libraries(fw_file_kinds_test PRIVATE marovex_fwcore)

marovex_gtest(fw_file_writer_test ${CMAKE_CURRENT_LIST_DIR}/FileWriterTest.cpp)
target_link_libraries(fw_file_writer_test PRIVATE marovex_fwcore)
