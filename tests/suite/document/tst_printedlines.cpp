#include "support/testmain.h"
#include "ui/printedlines.h"

#include <QtTest>

// A line too long to be laid out in one piece is cut where it could wrap, and never through a character that the
// reader sees as one.

class TestPrintedLines : public QObject
{
    Q_OBJECT

private slots:
    void cutsLongLinesWhereTheyCouldWrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("printed");
        const QChar paragraph = QChar::ParagraphSeparator;
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // a pair of surrogates
        const QString accented = QString::fromUtf8("e\xCC\x81");    // e and a combining acute accent
        QTest::newRow("short lines stay whole")
            << QString("one") + paragraph + paragraph + "0123456789" << QStringList{"one", "", "0123456789"};
        QTest::newRow("after the last space before the limit")
            << "alpha beta gamma delta" << QStringList{"alpha ", "beta ", "gamma ", "delta"};
        QTest::newRow("a pair of surrogates across the limit")
            << "abcdefghi" + face + "jk" << QStringList{"abcdefghi", face + "jk"};
        QTest::newRow("an accent across the limit")
            << "abcdefghi" + accented + "jk" << QStringList{"abcdefghi", accented + "jk"};
        QTest::newRow("no place to wrap")
            << QString(25, 'x') << QStringList{QString(10, 'x'), QString(10, 'x'), "xxxxx"};
    }
    void cutsLongLinesWhereTheyCouldWrap()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, printed);
        QCOMPARE(printedLines(text, 10), printed);
    }

    // At the length that is printed, a pair of surrogates at the limit comes out whole.
    void keepsAPairWholeAtTheLimitOfALongLine()
    {
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString line = QString(LongestPrintedLine - 1, 'x') + face + QString(LongestPrintedLine, 'y');
        const QStringList printed = printedLines(line);
        QCOMPARE(printed.join(QString()), line);
        for (const QString &piece : printed) {
            QVERIFY(piece.size() <= LongestPrintedLine);
            QVERIFY(!piece.front().isLowSurrogate() && !piece.back().isHighSurrogate());
        }
    }
};

DROV_TEST_MAIN(TestPrintedLines)
#include "tst_printedlines.moc"
