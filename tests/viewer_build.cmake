# Builds the viewer from a build tree without its generated content, as a first
# `scripts/run.sh` does, and opens the model scene with the result: building the
# viewer alone must make everything the scene includes.
file(REMOVE_RECURSE ${BUILD}/generated)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target bellquist
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the viewer failed (${built}):\n${out}${err}")
endif()
foreach(file body/body_scene.json body/body_labels.json body/body.gltf search/suggestions.json
             sprites/help_rotate.png sprites/brain_whole.png)
  if(NOT EXISTS ${BUILD}/generated/${file})
    message(FATAL_ERROR "building the viewer did not make generated/${file}")
  endif()
endforeach()
execute_process(COMMAND ${BUILD}/bellquist --headless --script ${SCRIPT}
                RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT got EQUAL 0)
  message(FATAL_ERROR "the viewer did not open the model scene: exit status ${got}")
endif()
