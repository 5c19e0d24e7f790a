tk_add_test_suite(toolpath QT LIBS tk_toolpath tk_formats)
