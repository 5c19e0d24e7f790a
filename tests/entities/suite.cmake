tk_add_test_suite(entities QT LIBS tk_entities)
