// SPDX-License-Identifier: MIT
#include "formstest.h"

#include "tform1.h"
#include "tspinedit.h"

#include <QFile>
#include <QHash>
#include <QRect>
#include <QTest>

// The build's description of a program's form (programs/NAME.form, which the scripts and drivers
// read instead of the .ui) against the form that uic built from the same .ui: the caption, the
// client's size, every control's rectangle, no control left out, and each spin edit's range.
class tst_FormDescription : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void caption();
    void client();
    void controls_data();
    void controls();
    void everyControlDescribed();
    void ranges_data();
    void ranges();

private:
    // Filled once by initTestCase and read by the tests and their data functions. A missing key
    // reads as an empty string, so comparing it with the form's real value fails.
    QHash<QString, QString> m_values;
};

namespace {

// Reads "x y width height". Text without exactly four parts gives a null rectangle, which fails
// isValid(); a part that is no number counts as 0.
QRect rect(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4)
        return {};
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

} // namespace

void tst_FormDescription::initTestCase()
{
    QFile file(QStringLiteral(KALKULACKY_FORM_DESCRIPTION));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splits at the first equals sign, so a value may contain further ones.
        const int equals = line.indexOf('=');
        // Lines without an equals sign, or with nothing before it, are skipped.
        if (equals > 0)
            m_values.insert(QString::fromUtf8(line.left(equals)),
                            QString::fromUtf8(line.mid(equals + 1)));
    }
}

void tst_FormDescription::caption()
{
    TForm1 form;
    QCOMPARE(m_values.value("caption"), form.windowTitle());
}

void tst_FormDescription::client()
{
    TForm1 form;
    const QRect described = rect(m_values.value("client"));
    // Only the size is compared; the described position of the client is ignored.
    QCOMPARE(described.size(), form.size());
    // Checks just that there are four parts with a positive width and height, not their values.
    QVERIFY2(rect(m_values.value("outer")).isValid(), qPrintable(m_values.value("outer")));
}

void tst_FormDescription::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("described");
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // 8 is the length of "control.", so the row carries the bare object name that controls()
        // looks up.
        if (it.key().startsWith("control."))
            QTest::newRow(qPrintable(it.key())) << it.key().mid(8) << rect(it.value());
    }
}

void tst_FormDescription::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, described);
    TForm1 form;
    const QWidget *control = form.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(described, control->geometry());
}

void tst_FormDescription::everyControlDescribed()
{
    TForm1 form;
    // The reverse of controls(), which starts from the description and so cannot notice a control
    // missing from it.
    for (const QString &name : FormsTest::controlNames(form))
        QVERIFY2(m_values.contains("control." + name), qPrintable(name + " is not described"));
}

void tst_FormDescription::ranges_data()
{
    // Every spin edit of the form, and every control the description gives a range.
    QTest::addColumn<QString>("name");
    TForm1 form;
    // Both sources are merged so that a mismatch fails either way: a spin edit without a range
    // compares with an empty string, and a range without a spin edit finds no widget in ranges().
    QStringList names;
    for (const TSpinEdit *spinEdit : form.findChildren<TSpinEdit *>(Qt::FindDirectChildrenOnly))
        names.append(spinEdit->objectName());
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // 6 is the length of "range."; names already taken from the form are skipped to avoid
        // duplicate rows.
        if (it.key().startsWith("range.") && !names.contains(it.key().mid(6)))
            names.append(it.key().mid(6));
    }
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_FormDescription::ranges()
{
    QFETCH(QString, name);
    TForm1 form;
    const TSpinEdit *spinEdit = form.findChild<TSpinEdit *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(spinEdit, qPrintable(name + " has a range but is no spin edit"));
    QCOMPARE(m_values.value("range." + name),
             QString("%1 %2").arg(spinEdit->minValue()).arg(spinEdit->maxValue()));
}

FORMS_TEST_MAIN(tst_FormDescription)
#include "tst_formdescription.moc"
