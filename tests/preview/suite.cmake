# The preview suite: the preview dialog drawing with OpenGL under Xvfb, the relief and 3D previews, and the camera
# alignment wizard, the camera settings and the marker views.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(preview QT XVFB LIBS tk_preview Qt6::Test)
if(TARGET test_preview)
  target_compile_definitions(test_preview PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
