# The barcode dialog's costs: building the encoder catalogue from the shipped resource file, and one preview
# rendered by Ghostscript.
if(TARGET tk_generators)
  tk_add_bench(generators LIBS tk_generators Qt6::Widgets)
  target_compile_definitions(bench_generators PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
