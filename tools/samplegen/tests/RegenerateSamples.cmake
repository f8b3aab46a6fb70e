# Runs the generator into OUT_DIR and fails unless every file equals the one committed in SAMPLES_DIR.
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "marovex-samplegen failed with ${result}")
endif()
foreach(name figure.md2 figure.bon figure.pcx model.md2 model.pcx)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${SAMPLES_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} written by marovex-samplegen differs from samples/${name}")
  endif()
endforeach()
