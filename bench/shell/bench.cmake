# Costs of the main window: the program's start (the window made, its first project tab added and shown), a project
# opened, a job streamed through the window's topics, the laser job page under the window (a large program loaded
# into its G-code table, a job's progress posts), and a running job's status on the whole window against the tests'
# scripted GRBL machine over a socat pseudo-terminal pair (on an X server with Mesa, as the job page's preview draws
# with OpenGL); the device manager opened over a long device list; the material library read, browsed and restored
# at a large shop's size; the program's resident memory once it has started and gone idle; the measured road of a
# person's clicks on a slow machine (the job pages entered, a job's Start and Pause), which reads the X server's
# screen itself.
if(TARGET tk_shell)
  find_package(Qt6 REQUIRED COMPONENTS Test SerialPort)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
  tk_add_bench(shell LIBS tk_shell Qt6::Widgets Qt6::Test Qt6::SerialPort PkgConfig::XCB)
  target_compile_definitions(bench_shell PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data"
                                                 TK_PROGRAM_PATH="$<TARGET_FILE:TavrinKep>")
  add_dependencies(bench_shell TavrinKep)
  target_sources(bench_shell PRIVATE ${PROJECT_SOURCE_DIR}/tests/devices/grblpeer.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/devices/grblpeer.h)
endif()
