# Compiles content/input/actions.json into host_input: the file becomes a raw string literal in
# a generated header. Editing the JSON re-runs the configure step, so the build picks it up.
set(_qv_actions_json "${CMAKE_SOURCE_DIR}/content/input/actions.json")
file(READ "${_qv_actions_json}" QV_INPUT_ACTIONS_JSON)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_qv_actions_json}")
configure_file("${CMAKE_SOURCE_DIR}/host/input/EmbeddedInputActionsJson.h.in"
               "${CMAKE_BINARY_DIR}/generated/host_input/EmbeddedInputActionsJson.h" @ONLY)
target_include_directories(host_input PRIVATE "${CMAKE_BINARY_DIR}/generated/host_input")
