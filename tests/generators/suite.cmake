# The generators suite: the barcode catalogue, options and program, rendered through Ghostscript and decoded back
# with zbarimg and dmtxread; the barcode dialog; the image-generation panel against a local HTTPS mock; the chat
# widgets and model; the array, circular-array and offset dialogs, the image trace and creation dialogs over a real
# project tab of the facade, the trace preview with its tracer (checked against the potrace tool), and the clip-art
# panel with its thumbnails checked against rsvg-convert.
find_package(Qt6 REQUIRED COMPONENTS Test Network)
tk_add_test_suite(generators QT LIBS tk_generators tk_devices tk_formats Qt6::Test Qt6::Network)
if(TARGET test_generators)
  target_compile_definitions(test_generators PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
  add_dependencies(test_generators tk_data)
endif()
