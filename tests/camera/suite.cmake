# The camera suite: the capture interface and its picture-file source, the format rule, the lens and bed
# correction (compared with the library's own Python binding) and the main window's camera commands.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(camera QT LIBS tk_camera Qt6::Test)
