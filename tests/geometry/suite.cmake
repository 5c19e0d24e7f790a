tk_add_test_suite(geometry QT LIBS tk_geometry)
