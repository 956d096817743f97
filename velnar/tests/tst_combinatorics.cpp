// SPDX-License-Identifier: MIT
#include "combinatorics.h"

#include "reference.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <stdexcept>

using velnar::combinations;
using velnar::permutations;
using velnar::variations;


// Checks the text that the three combinatorial functions return and the exceptions they throw. A
// table of worked values covers ordinary and k > n cases, then a sweep compares all 121 pairs in
// 0..10 with the integer references. The last test feeds values beyond both ends of the range and
// also reads the exception's message. No state is shared, so the tests may run in any order.
class tst_Combinatorics : public QObject {
    Q_OBJECT

private slots:
    void knownValues_data();
    void knownValues();
    void everyPairAgainstIntegers();
    void outsideTheRangeThrows_data();
    void outsideTheRangeThrows();
};

void tst_Combinatorics::knownValues_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("v");
    QTest::addColumn<QString>("c");

    QTest::newRow("0 0") << 0 << 0 << "1" << "1" << "1";
    QTest::newRow("5 2") << 5 << 2 << "120" << "20" << "10";
    QTest::newRow("4 4") << 4 << 4 << "24" << "24" << "1";
    QTest::newRow("10 0") << 10 << 0 << "3628800" << "1" << "1";
    QTest::newRow("10 10") << 10 << 10 << "3628800" << "3628800" << "1";
    QTest::newRow("10 3") << 10 << 3 << "3628800" << "720" << "120";
    // (3-5)! counts as 1, so V is 6/1 = 6 and C is 6/120 = 0.05, truncated to 0.
    QTest::newRow("3 5, k > n") << 3 << 5 << "6" << "6" << "0";
    QTest::newRow("1 2, k > n") << 1 << 2 << "1" << "1" << "0";
    // The one k > n row where C is not 0: 0!/1! is exactly 1.
    QTest::newRow("0 1, k > n") << 0 << 1 << "1" << "1" << "1";
    QTest::newRow("0 10, k > n") << 0 << 10 << "1" << "1" << "0";
}

void tst_Combinatorics::knownValues()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, p);
    QFETCH(QString, v);
    QFETCH(QString, c);

    QCOMPARE(QString::fromStdString(permutations(n)), p);
    QCOMPARE(QString::fromStdString(variations(n, k)), v);
    QCOMPARE(QString::fromStdString(combinations(n, k)), c);
}

void tst_Combinatorics::everyPairAgainstIntegers()
{
    for (int n = 0; n <= 10; ++n) {
        for (int k = 0; k <= 10; ++k) {
            // The loops have no data rows to name a failing pair, so the message carries it.
            const QByteArray where = "n = " + QByteArray::number(n) + ", k = " + QByteArray::number(k);
            QVERIFY2(permutations(n) == Reference::permutations(n), where);
            QVERIFY2(variations(n, k) == Reference::variations(n, k),
                     where + ": " + variations(n, k).c_str());
            QVERIFY2(combinations(n, k) == Reference::combinations(n, k),
                     where + ": " + combinations(n, k).c_str());
        }
    }
}

void tst_Combinatorics::outsideTheRangeThrows_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");

    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // The other argument stays in range, so just one value can cause the exception.
    QTest::newRow("n = -1") << -1 << 0;
    QTest::newRow("n = 11") << 11 << 0;
    QTest::newRow("k = -1") << 5 << -1;
    QTest::newRow("k = 11") << 5 << 11;
    QTest::newRow("n = INT_MAX") << max << 2;
    QTest::newRow("n = INT_MIN") << min << 0;
    // 10 - INT_MIN would overflow an int, so the range check has to come before n - k is formed.
    QTest::newRow("k = INT_MIN") << 10 << min;
}

void tst_Combinatorics::outsideTheRangeThrows()
{
    QFETCH(int, n);
    QFETCH(int, k);

    // permutations() takes no k, so for the rows where k alone is bad, such as n = 5 and k = 11,
    // it returns normally.
    if (k >= 0 && k <= 10) {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, permutations(n));
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, variations(n, k));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, combinations(n, k));
    // The macro above checks the type but not the text, so a second call catches the exception to
    // see that it reports both arguments.
    try {
        combinations(n, k);
    } catch (const std::out_of_range &error) {
        const std::string expected = "got n = " + std::to_string(n) + ", k = " + std::to_string(k);
        QVERIFY2(std::string(error.what()).find(expected) != std::string::npos, error.what());
    }
}

QTEST_APPLESS_MAIN(tst_Combinatorics)
#include "tst_combinatorics.moc"
