# Link library benchmarks: job-record writing into a job file.
if(TARGET veltralink)
  tk_add_bench(veltralink LIBS veltralink)
endif()
