# Taking a camera picture and laying it onto the bed: the whole command on a picture-file camera, and the lens
# correction with its maps kept or made anew.
if(TARGET tk_camera)
  tk_add_bench(camera LIBS tk_camera Qt6::Gui)
endif()
