# Controller link library tests: wire bytes, job files, FTDI through a recording driver, serial over socat, UDP on loopback.
tk_add_test_suite(veltralink LIBS veltralink)
