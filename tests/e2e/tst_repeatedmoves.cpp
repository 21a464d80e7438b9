/*
 * Tears documents off into windows of their own and drops them back, checking the windows and tab
 * order after each move and the typed text throughout.
 */
#include "support/shell/draggingrun.h"
#include "support/testmain.h"

using Windows = test::DraggingRun::Windows;

class TestRepeatedMoves : public QObject
{
    Q_OBJECT

private slots:
    // The workbook moves with its page, and each of the two texts without.
    void fiftyMovesLoseNothing()
    {
        test::DraggingRun run;
        const QStringList names{"a.docx", "b.docx", "c.xlsx"};
        QVERIFY(run.startWith(names));
        for (const QString &name : names) {
            QVERIFY(run.shows(name, name));
            run.type("new ");
            QVERIFY(run.awaitEditing("new " + name));
        }

        QStringList order = names;
        // Each round makes two moves, off and back, so 25 rounds make fifty; the first turns a, b,
        // c into b, c, a.
        for (int round = 0; round < 25; ++round) {
            const QString name = order.takeFirst();
            QVERIFY2(run.tearOff(name), qPrintable(QString::number(round)));
            E2E_COMPARE(run.windows(), (Windows{order.join(' '), name}));
            QVERIFY(run.awaitEditing("new " + name));

            // Must come before the append: last() is still a tab that stayed behind, not the
            // torn-off one.
            const QPoint behindLast = run.pointOf(order.last(), 0.6);
            order << name;
            QVERIFY(run.dragWindow(name, behindLast, [&] { return run.windows() == Windows{order.join(' ')}; }));
        }
        for (const QString &name : names)
            QVERIFY(run.shows(name, "new " + name));
    }
};

DROV_GUI_TEST_MAIN(TestRepeatedMoves)
#include "tst_repeatedmoves.moc"
