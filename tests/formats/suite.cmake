# File formats: registry wiring, project writer and reader, atomic saves.
tk_add_test_suite(formats QT LIBS tk_formats)
