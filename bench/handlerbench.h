// SPDX-License-Identifier: MIT
#pragma once

#include "tapplication.h"

#include <QTest>

#include <benchmark/benchmark.h>

// A benchmark main on the program's own application object, on the offscreen platform, with
// every benchmark reporting the median and the spread of its repetitions.
#define HANDLER_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        TApplication application(argc, argv);                                                      \
        application.Initialize();                                                                  \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }

// A shown, active form of the given class, as a person has it in front of them.
template <class Form>
class ShownForm {
public:
    ShownForm()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the form did not become active; the handler is measured anyway");
    }

    Form form;
};
