# The preview suite: the preview dialog drawing with OpenGL under Xvfb, the relief and 3D previews, and the camera
# alignment wizard, the camera settings and the marker views against a stand-in main window whose camera is a real
# camera station over picture files.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(preview QT XVFB LIBS tk_preview tk_camera Qt6::Test)
if(TARGET test_preview)
  target_compile_definitions(test_preview PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
