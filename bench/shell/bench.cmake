# Costs of the main window: the program's start (the window made, its first project tab added and shown), a project
# opened, a job streamed through the window's topics, and the laser job page under the window (a large program
# loaded into its G-code table, a job's progress posts).
if(TARGET tk_shell)
  tk_add_bench(shell LIBS tk_shell Qt6::Widgets)
  target_compile_definitions(bench_shell PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
