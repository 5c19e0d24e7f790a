# The job preview of a large raster job: the export of its arrays, and the preview dialog's load and first frame
# with OpenGL. Run it on an X server with Mesa:
#   tests/tools/xvfb_run_free.sh -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb build/bench/bench_preview
if(TARGET tk_preview)
  tk_add_bench(preview LIBS tk_preview tk_toolpath Qt6::Widgets)
endif()
