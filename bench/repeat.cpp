// SPDX-License-Identifier: MIT
// The spin edit's repeat as a person holding one of its buttons meets it: how long after the press
// the first repeat comes, and how far apart the later ones are, over a number of holds. The
// toolkit's own repeat (a tool button's) is measured beside it, for comparison.
//
//   bench_repeat [HOLDS]
//
// Each delay is reported as its median and range, marked where the spin edit's median is more than
// two milliseconds off its target or any single one more than five; delays on a shared machine
// move with its load, so none fails the bench.
#include "tapplication.h"
#include "tspinedit.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int repeatsPerHold = 8;
// The event loop waits in whole milliseconds, so even a precise timer fires up to a millisecond
// late, and its event is then dispatched; a coarse one is off by up to 5 % (20 ms for the delay).
constexpr double medianToleranceMs = 2.0;
constexpr double worstToleranceMs = 5.0;

struct Spread {
    double least;
    double median;
    double most;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return { values.front(), values[values.size() / 2], values.back() };
}

struct Delays {
    std::vector<double> first;
    std::vector<double> intervals;
};

// Holds the button down until it has repeated repeatsPerHold times; step is the signal each step
// (the press and each repeat) shows as. Times are taken in the event loop, as the steps come.
template <class Sender, class Signal>
Delays measure(QAbstractButton *button, const Sender *sender, Signal step, int holds)
{
    Delays delays;
    QElapsedTimer clock;
    std::vector<qint64> stamps;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection = QObject::connect(sender, step, &loop, [&] {
        stamps.push_back(clock.nsecsElapsed());
        if (int(stamps.size()) > repeatsPerHold)
            loop.quit();
    });
    for (int hold = 0; hold < holds; ++hold) {
        stamps.clear();
        clock.start();
        QTest::mousePress(button, Qt::LeftButton);
        limit.start(5000);
        loop.exec();
        limit.stop();
        QTest::mouseRelease(button, Qt::LeftButton);
        if (int(stamps.size()) <= repeatsPerHold) {
            std::fprintf(stderr, "the button did not repeat %d times within 5 s\n", repeatsPerHold);
            std::exit(2);
        }
        delays.first.push_back(double(stamps[1] - stamps[0]) / 1e6);
        for (std::size_t i = 2; i < stamps.size(); ++i)
            delays.intervals.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
    }
    QObject::disconnect(connection);
    return delays;
}

void report(const char *name, const char *what, const std::vector<double> &values, int target,
            bool held)
{
    const Spread s = spread(values);
    const bool within = std::abs(s.median - target) <= medianToleranceMs
        && std::abs(s.least - target) <= worstToleranceMs
        && std::abs(s.most - target) <= worstToleranceMs;
    const char *mark = held && !within ? ", off" : "";
    std::printf("%-26s %-14s median %7.2f ms, %7.2f..%7.2f ms (target %d ms)%s\n", name, what,
                s.median, s.least, s.most, target, mark);
    // The bench's summary table, when it keeps one (BENCH_TABLE names its file).
    const QByteArray path = qgetenv("BENCH_TABLE");
    if (FILE *table = path.isEmpty() ? nullptr : std::fopen(path.constData(), "a")) {
        std::fprintf(table, "| %s, %s, %s | %.1f ms (%.1f..%.1f) | | | %d ms, reported%s |\n",
                     name, qPrintable(QGuiApplication::platformName()), what, s.median, s.least,
                     s.most, target, mark);
        std::fclose(table);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const int holds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.Initialize();

    QWidget window;
    window.resize(200, 60);
    TSpinEdit spin(&window);
    spin.setGeometry(10, 10, 80, 22);
    spin.setMaxValue(1000000);
    QToolButton toolkit(&window);
    toolkit.setGeometry(100, 10, 22, 22);
    toolkit.setAutoRepeat(true);
    toolkit.setAutoRepeatDelay(TSpinEdit::repeatDelayMs);
    toolkit.setAutoRepeatInterval(TSpinEdit::repeatIntervalMs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed; measured anyway\n");

    std::printf("%d holds of %d repeats each, on the %s platform\n", holds, repeatsPerHold,
                qPrintable(QGuiApplication::platformName()));
    const Delays spinDelays = measure(spin.upButton(), &spin, &TSpinEdit::changed, holds);
    const Delays toolkitDelays = measure(&toolkit, &toolkit, &QAbstractButton::pressed, holds);
    report("spin edit", "first repeat", spinDelays.first, TSpinEdit::repeatDelayMs, true);
    report("spin edit", "interval", spinDelays.intervals, TSpinEdit::repeatIntervalMs, true);
    report("toolkit's own (reference)", "first repeat", toolkitDelays.first,
           TSpinEdit::repeatDelayMs, false);
    report("toolkit's own (reference)", "interval", toolkitDelays.intervals,
           TSpinEdit::repeatIntervalMs, false);
    return 0;
}
