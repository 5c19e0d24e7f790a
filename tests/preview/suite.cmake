# The preview suite: the job path drawn with OpenGL under Xvfb, and the preview dialog.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(preview QT XVFB LIBS tk_preview Qt6::Test)
