# Validates one readable section source and encodes it into its stored form.
#   cmake -DTOOL=sectiontool -DSOURCE=src.json -DOUTPUT=out -DMATERIALS=materials.json -P EncodeSection.cmake
# A broken source stops with the tool's messages and leaves no output.
foreach(var TOOL SOURCE OUTPUT MATERIALS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EncodeSection.cmake needs -D${var}=...")
  endif()
endforeach()

# Runs the section tool; on failure no output is left and the build stops
# with the tool's own message.
function(run_section_tool)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${OUTPUT})
    # Unformatted, so the tool's lines stay whole.
    message("${out}${err}")
    message(FATAL_ERROR "Section source rejected: ${SOURCE}")
  endif()
endfunction()

run_section_tool(validate --materials ${MATERIALS} ${SOURCE})
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
run_section_tool(encode ${SOURCE} ${OUTPUT})
