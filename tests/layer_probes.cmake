# Each layer sees only the layers below it: a file of the lower library that
# includes a header of the one above must fail to compile. Each probe,
# "library header", is a target left out of the build, compiled alone by
# its test, which passes when the compiler refuses it.
function(tulvar_layer_probes)
  foreach(probe IN LISTS ARGN)
    separate_arguments(probe)
    list(GET probe 0 library)
    list(GET probe 1 header)
    string(MAKE_C_IDENTIFIER "${library}_includes_${header}" probe_name)
    set(probe_source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${probe_name}.cpp)
    file(WRITE ${probe_source} "#include \"${header}\"\n")
    add_library(${probe_name} OBJECT EXCLUDE_FROM_ALL ${probe_source})
    target_link_libraries(${probe_name} PRIVATE ${library})
    add_test(NAME layers.${probe_name}
      COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${probe_name})
    set_tests_properties(layers.${probe_name} PROPERTIES WILL_FAIL TRUE RESOURCE_LOCK layer_probes)
  endforeach()
endfunction()

# And the other way round: a file of `library` that includes its own headers
# and those of the layers below (the arguments after it) builds.
function(tulvar_layer_probe_builds library)
  set(probe_name ${library}_includes_its_own)
  set(probe_source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${probe_name}.cpp)
  set(text "")
  foreach(header IN LISTS ARGN)
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(WRITE ${probe_source} "${text}")
  add_library(${probe_name} OBJECT EXCLUDE_FROM_ALL ${probe_source})
  target_link_libraries(${probe_name} PRIVATE ${library})
  add_test(NAME layers.${probe_name}_and_lower_layers
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${probe_name})
  set_tests_properties(layers.${probe_name}_and_lower_layers PROPERTIES RESOURCE_LOCK layer_probes)
endfunction()
