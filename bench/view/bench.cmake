# Costs of the canvas: full repaints of large drawings, cursor-only frames, hover and the grid.
if(TARGET tk_view)
  tk_add_bench(view LIBS tk_view Qt6::Gui)
endif()
