# File formats: project save and open next to cJSON parsing alone; DXF import next to ezdxf's readfile; SVG import
# next to libxml2 and rsvg-convert, and the main window's File > Open of an SVG next to svgelements.
if(TARGET tk_formats AND TARGET tk_shell)
  tk_add_bench(formats LIBS tk_formats tk_shell Qt6::Widgets)
  # The DXF benchmark writes its fixture with a script of its folder.
  target_compile_definitions(bench_formats PRIVATE TK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
