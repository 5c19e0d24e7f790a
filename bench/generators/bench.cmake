# The generators' costs: building the barcode encoder catalogue from the shipped resource file, one barcode preview
# rendered by Ghostscript, the clip-art panel opening over a large library, a 100 × 100 array through its dialog and
# a large picture traced into the drawing.
if(TARGET tk_generators)
  tk_add_bench(generators LIBS tk_generators Qt6::Widgets)
  target_compile_definitions(bench_generators PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
