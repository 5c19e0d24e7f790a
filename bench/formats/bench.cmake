# File formats: project save and open next to cJSON parsing alone; SVG import next to libxml2 and rsvg-convert.
if(TARGET tk_formats)
  tk_add_bench(formats LIBS tk_formats)
endif()
