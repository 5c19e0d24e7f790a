# The mill's toolpaths from the CNC dialogs' command to the written job: a contour of a large outline and a pocket
# of a large square, the rings apart from the whole job. The CNC job page: a million-line program from its file to
# the 3D view's first frame (time and the process's peak memory), and the page following a job streamed at the
# serial link's full rate (its thread's processor share and how late its event loop runs). The page's 3D view
# draws with OpenGL: run it on an X server with Mesa,
#   tests/tools/xvfb_run_free.sh -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb build/bench/bench_cnc
if(TARGET tk_cnc)
  tk_add_bench(cnc LIBS tk_cnc tk_toolpath Qt6::Widgets)
endif()
