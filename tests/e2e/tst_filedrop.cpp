/*
 * Drags files with the mouse from a small window of its own onto the windows of the running suite
 * and checks where they open. FileSource holds the paths while xdotool, a separate process, moves
 * the pointer; the press arrives as a mouse event whose handler starts the drag, and the drag's
 * result goes back to the waiting drop(). Each test starts a run of its own, writes its files
 * before it drops them, and then reads windows, widgets and texts from that run.
 */
#include "support/shell/draggingrun.h"
#include "support/testmain.h"

#include <QDrag>
#include <QMimeData>

#include <cstring>

#include <sys/stat.h>

using Windows = test::DraggingRun::Windows;

namespace {

/// Stands for a file manager.
class FileSource : public QWidget
{
public:
    /// Whether the drop was taken.
    bool drop(const QStringList &paths, QPoint target)
    {
        // The press handler runs later, out of the event loop, and takes the paths from here.
        m_paths = paths;
        // One source serves several drops in a row. With the Qt::IgnoreAction of a refused folder
        // still in place, the next wait would be over before its drag had begun.
        m_result.reset();
        setGeometry(100, 1000, 100, 100);
        show();
        if (!QTest::qWaitForWindowExposed(this, test::Patience))
            return false;

        // This process is busy with the drag, so the whole gesture is one command.
        QStringList gesture;
        // A pause of 0.15 s follows every move, so the eight moves of a gesture take at least 1.2
        // s.
        const auto moveTo = [&gesture](QPoint point) {
            gesture << "mousemove" << QString::number(point.x()) << QString::number(point.y()) << "sleep"
                    << "0.15";
        };
        moveTo(mapToGlobal(rect().center()));
        gesture << "mousedown"
                << "1";
        moveTo(mapToGlobal(rect().center()) + QPoint(20, 0));
        // Six moves, from 5 pixels right of the target to the target itself, so the pointer is
        // seen moving there before the button is released.
        for (int step = 5; step >= 0; --step)
            moveTo(target + QPoint(step, 0));
        QProcess hand;
        hand.start("xdotool", gesture << "mouseup"
                                      << "1");
        // The drag lives on until the target has fetched the data.
        const auto isOver = [this] { return m_result && (m_result == Qt::IgnoreAction || !m_drag); };
        // A refused drop is over once exec() has returned. A taken one also needs the QDrag gone,
        // which m_drag shows by turning null. When the patience runs out, ended is false and
        // drop() returns false too.
        const bool ended = QTest::qWaitFor(isOver, test::Patience);
        // Destroying a QProcess that still runs kills it, which could cut the gesture off before
        // its mouseup.
        hand.waitForFinished();
        return ended && m_result != Qt::IgnoreAction;
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        QList<QUrl> urls;
        for (const QString &path : qAsConst(m_paths))
            urls << QUrl::fromLocalFile(path);
        auto *data = new QMimeData;
        data->setUrls(urls);
        m_drag = new QDrag(this);
        m_drag->setMimeData(data);
        // Blocks in an event loop of its own until the drag ends. Until then m_result stays empty,
        // which keeps drop() waiting.
        m_result = m_drag->exec(Qt::CopyAction);
    }

private:
    QStringList m_paths;
    // Qt deletes the QDrag by itself, so a plain pointer would dangle here.
    QPointer<QDrag> m_drag;
    std::optional<Qt::DropAction> m_result;
};

} // namespace

class TestFileDrop : public QObject
{
    Q_OBJECT

private slots:
    void droppedFileOpensOnceInThatWindow()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        // Each file holds its own name as its text, so awaitEditing("c.docx") knows the document
        // by what its editor holds.
        for (const char *name : {"c.docx", "d.docx", "folder/inside"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.tearOff("b.docx") && run.awaitEditing("b.docx"));
        FileSource source;

        const QPoint firstHeader = run.pointOf("a.docx") + QPoint(400, 0);
        // A folder alone is refused. With a file beside it the drop is taken, and only the file
        // gets a tab: "a.docx c.docx" has no entry for the folder.
        QVERIFY(!source.drop({run.path("folder")}, firstHeader));
        QVERIFY(source.drop({run.path("folder"), run.path("c.docx")}, firstHeader));
        E2E_COMPARE(run.windows(), (Windows{"a.docx c.docx", "b.docx"}));
        QVERIFY(run.awaitEditing("c.docx"));

        // This drop lands in the editor of b.docx's window, 80 pixels in from its top left corner
        // on both axes, and d.docx still joins that window's tabs.
        QVERIFY(
            source.drop({run.path("d.docx")}, run.find("QPlainTextEdit", "b.docx").rect.topLeft() + QPoint(80, 80)));
        QVERIFY(run.awaitEditing("d.docx"));
        QCOMPARE(run.windows(), (Windows{"a.docx c.docx", "b.docx d.docx"}));
        QVERIFY(run.shows("b.docx", "b.docx"));
    }

    // Dropped, whatever is no file is told as the user's to mend, and nothing waits for it: the window goes on with
    // its documents and takes the next drop.
    void aDroppedPipeOrDeviceIsToldAndHoldsNothingUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("a pipe") << "pipe.docx"
                                << "a pipe is in its place";
        QTest::newRow("a link to a device without end") << "zero.docx"
                                                        << "a device is in its place";
        // The C library's words for ELOOP can vary with the locale, so they are asked for and not
        // spelled out.
        QTest::newRow("links in a circle") << "circle.docx" << QString::fromLocal8Bit(std::strerror(ELOOP));
    }

    void aDroppedPipeOrDeviceIsToldAndHoldsNothingUp()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx"}));
        const QString path = run.path(name);
        // QFile::link makes its second argument a link to its first: zero.docx leads to /dev/zero,
        // and circle.docx to itself, so resolving it ends in ELOOP.
        if (name == "pipe.docx")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(name == "zero.docx" ? "/dev/zero" : path, path));
        test::writeFile(run.path("c.docx"), "c.docx");
        FileSource source;
        const QPoint header = run.pointOf("a.docx") + QPoint(400, 0);
        source.drop({path}, header);
        E2E_VERIFY(run.find("ZLiteContentDlg"));
        QStringList texts;
        // The message is looked for in the joined texts of the widgets, whichever of them holds
        // it, and a failure prints them all.
        for (const test::Seen &widget : run.findAll("QWidget"))
            texts << widget.text;
        QVERIFY2(texts.join(' ').contains("“" + name + "” could not be opened.") && texts.join(' ').contains(why),
                 qPrintable(texts.join(' ')));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZLiteContentDlg"));
        QVERIFY(source.drop({run.path("c.docx")}, header));
        QVERIFY(run.awaitEditing("c.docx"));
    }

    void fileDroppedOnAStandaloneWindowGetsItsOwn()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx"}));
        test::writeFile(run.path("b.xlsx"), "cells");
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Open in Separate Window"));
        FileSource source;
        QVERIFY(source.drop({run.path("b.xlsx")}, run.await("ZDrovStandaloneWindowHeaderbar").rect.center()));
        QVERIFY(run.awaitEditing("cells"));
        // One headerbar is a.docx's, the other belongs to the window that the dropped workbook
        // got.
        QCOMPARE(run.findAll("ZDrovStandaloneWindowHeaderbar").size(), 2);
        QVERIFY(run.find("QPlainTextEdit", "a.docx"));
    }

    /// One spreadsheet program holds one workbook of a name. A spreadsheet dropped on a standalone window while one of
    /// its name is open in the tabbed window, behind a text document's page, goes to a program of its own and leaves
    /// no empty window behind; the standalone window goes on showing its document.
    void aSpreadsheetOfAnOpenNameDroppedOnAStandaloneWindowGetsAProgramOfItsOwn()
    {
        test::DraggingRun run;
        // The same file name in two folders; the differing texts tell which workbook is being
        // edited.
        test::writeFile(run.path("one/book.xlsx"), "first cells");
        test::writeFile(run.path("two/book.xlsx"), "second cells");
        QVERIFY(run.startWith({"a.docx"}));
        QCOMPARE(run.awaitExit(run.launch({run.path("one/book.xlsx")})), 0);
        QVERIFY(run.awaitEditing("first cells") && run.shows("a.docx", "a.docx"));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Open in Separate Window"));
        FileSource source;
        QVERIFY(source.drop({run.path("two/book.xlsx")}, run.await("ZDrovStandaloneWindowHeaderbar").rect.center()));
        QVERIFY(run.awaitEditing("second cells"));
        QCOMPARE(run.processes("/pofn").size(), 1);
        // Still the one headerbar of a.docx, where a workbook of an unused name makes it two.
        QCOMPARE(run.findAll("ZDrovStandaloneWindowHeaderbar").size(), 1);
        QVERIFY(run.find("QPlainTextEdit", "a.docx"));
    }
};

DROV_GUI_TEST_MAIN(TestFileDrop)
#include "tst_filedrop.moc"
