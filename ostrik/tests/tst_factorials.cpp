// SPDX-License-Identifier: MIT
#include "factorials.h"

#include "reference.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdint>
#include <limits>

namespace {

using Variant = std::string (*)(int);

// The tests loop over this table, so each of the five ways faces the same inputs. The name goes
// into the failure message, since the loop itself does not tell which way failed.
const struct {
    const char *name;
    Variant compute;
} variants[] = {
    { "counting up", ostrik::factorialCountingUp },
    { "counting down", ostrik::factorialCountingDown },
    { "pre-tested", ostrik::factorialPreTested },
    { "post-tested", ostrik::factorialPostTested },
    { "recursive", ostrik::factorialRecursive },
};

} // namespace

class tst_Factorials : public QObject {
    Q_OBJECT

private slots:
    void knownValues_data();
    void knownValues();
    void sweepAgainstReference();
    void nearTheTopEndsAtOnce();
};

void tst_Factorials::knownValues_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    QTest::newRow("INT_MIN") << min << "1";
    QTest::newRow("-1") << -1 << "1";
    QTest::newRow("0") << 0 << "1";
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("3") << 3 << "6";
    QTest::newRow("10") << 10 << "3628800";
    QTest::newRow("12") << 12 << "479001600";
    // 13! is 6227020800, the first to exceed 32 bits; less 4294967296 it is 1932053504.
    QTest::newRow("13 wraps") << 13 << "1932053504";
    // The low 32 bits of 17! are 4006445056, which is above INT_MAX and reads as 4006445056 -
    // 4294967296 = -288522240.
    QTest::newRow("17 wraps negative") << 17 << "-288522240";
    // 33! holds 16 + 8 + 4 + 2 + 1 = 31 factors of two, so only the top bit is left; 34 adds the
    // last one needed for 0.
    QTest::newRow("33, the last non-zero") << 33 << "-2147483648";
    QTest::newRow("34") << 34 << "0";
    QTest::newRow("1000") << 1000 << "0";
    QTest::newRow("INT_MAX - 1") << max - 1 << "0";
    QTest::newRow("INT_MAX") << max << "0";
}

void tst_Factorials::knownValues()
{
    QFETCH(int, n);
    QFETCH(QString, text);

    // The reference is held to the written values first, because the sweep has nothing else to
    // compare with.
    QCOMPARE(QString::number(Reference::factorial(n)), text);
    for (const auto &variant : variants)
        QVERIFY2(QString::fromStdString(variant.compute(n)) == text, variant.name);
}

void tst_Factorials::sweepAgainstReference()
{
    // The range takes in n below 1, where the loops differ in whether they run at all, and goes
    // far past 34, where results stay 0.
    for (int n = -50; n <= 5000; ++n) {
        const std::string expected = Reference::factorialText(n);
        for (const auto &variant : variants) {
            const std::string computed = variant.compute(n);
            QVERIFY2(computed == expected,
                     qPrintable(QString("%1, n = %2: %3").arg(variant.name).arg(n).arg(computed.c_str())));
        }
    }
}

void tst_Factorials::nearTheTopEndsAtOnce()
{
    // A typed n near 2^31 must not loop or recurse n times: that holds up the window for
    // seconds, or never ends. The bound only tells a finished computation from such a run.
    constexpr int max = std::numeric_limits<int>::max();
    for (const auto &variant : variants) {
        QElapsedTimer timer;
        timer.start();
        // The results are dropped: knownValues checks them for the same two n. One timer covers
        // both calls.
        variant.compute(max - 1);
        variant.compute(max);
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString("%1: %2 ms").arg(variant.name).arg(timer.elapsed())));
    }
}

QTEST_APPLESS_MAIN(tst_Factorials)
#include "tst_factorials.moc"
