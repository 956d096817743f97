#pragma once

#include "tapplication.h"

#include <QTest>

// Like QTEST_MAIN, but on the program's own application object, initialized as a program is.
#define FORMS_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                      \
        application.Initialize();                                                                  \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
