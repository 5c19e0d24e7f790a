# The job preview of a large raster job (the export of its arrays, the preview dialog's load and first frame with
# OpenGL); the G-code 3D view and relief preview (a million-line job to its first frame, idle cost, event-loop
# latency while a job recolours, a photo's relief). Run it on an X server with Mesa:
#   tests/tools/xvfb_run_free.sh -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb build/bench/bench_preview
if(TARGET tk_preview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  tk_add_bench(preview LIBS tk_preview tk_laser tk_toolpath tk_formats Qt6::Widgets Qt6::Test)
endif()
