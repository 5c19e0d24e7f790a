if(TARGET tk_toolpath)
  tk_add_bench(toolpath LIBS tk_toolpath)
  # The G-code reader is compared with an outside reader run through Node.js from tests/tools.
  target_compile_definitions(bench_toolpath PRIVATE TK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
