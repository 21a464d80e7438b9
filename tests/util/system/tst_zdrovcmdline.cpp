/*
 * Checks how a command line is split into arguments and how these are sorted into switches and
 * paths. Splitting is tested by rows whose tag is the command line itself. Parsing is tested from
 * a single string, a vector and a list, which treat quotes and files differently.
 */
#include "support/testmain.h"
#include "util/system/zdrovcmdline.h"

class TestZDrovCmdLine : public QObject
{
    Q_OBJECT

private slots:
    void splitting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("p  \"a b\"\tc\"d e\" \"\" ") << QStringList{"p", "a b", "cd e", ""};
        // Backslashes count as escapes just before a quote: a\\b keeps both, "c\\" ends in one,
        // and \\\"d becomes \"d.
        QTest::newRow(R"(p a\\b a\"b "c\\" \\\"d)") << QStringList{"p", R"(a\\b)", "a\"b", "c\\", R"(\"d)"};
        // In the program's name a backslash does not escape the quote, and an unclosed quote runs
        // to the end.
        QTest::newRow(R"("my p\" "open end)") << QStringList{"my p\\", "open end"};
        // A doubled quote inside quotes gives one quote and ends the quoted part, so the space
        // before c separates.
        QTest::newRow(R"(p "a""b c)") << QStringList{"p", "a\"b", "c"};
    }

    void splitting() { QTEST(ZDrovCmdLine::split(QTest::currentDataTag()), "arguments"); }

    void switchesAndPaths()
    {
        ZDrovCmdLine line;
        QVERIFY(!line.parse("", true));
        QVERIFY(line.parse("/opt/suite/p /from=x /From=Store /docs/a.docx /url:scheme:rest -k:a=b /a= - -B", true));
        QCOMPARE(line.program(), "/opt/suite/p");
        // "/docs/a.docx" is kept as a path despite its leading slash.
        QCOMPARE(line.positionalArguments(), (QStringList{"/opt/suite/p", "/docs/a.docx", "-"}));
        QCOMPARE(line.value("FROM"), "Store");
        QCOMPARE(line.value("url"), "scheme:rest");
        QCOMPARE(line.value("k:a"), "b");
        // With nothing after the equals sign, "/a=" is a switch whose name includes the sign.
        QVERIFY(line.hasSwitch("a=") && line.hasSwitch("b") && !line.hasSwitch("a"));
    }

    void aVectorIsKeptWholeButAListStopsAtTheFirstFile()
    {
        const QStringList arguments{"p", "/x=\"1\"", "my \"file\"", "/y"};
        ZDrovCmdLine vector, list;
        QVERIFY(vector.parseVector(arguments, true) && list.parseList(arguments, true));
        QCOMPARE(vector.positionalArguments().value(1), "my \"file\"");
        QVERIFY(vector.hasSwitch("y"));
        QCOMPARE(list.value("x"), "1");
        QVERIFY(!list.hasSwitch("y") && list.positionalArguments().isEmpty());
    }
};

DROV_TEST_MAIN(TestZDrovCmdLine)
#include "tst_zdrovcmdline.moc"
