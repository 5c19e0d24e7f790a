# The mill's toolpaths from the CNC dialogs' command to the written job: a contour of a large outline and a pocket
# of a large square, the rings apart from the whole job.
if(TARGET tk_cnc)
  tk_add_bench(cnc LIBS tk_cnc tk_toolpath Qt6::Widgets)
endif()
