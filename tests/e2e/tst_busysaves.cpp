#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>

#include <xcb/xfixes.h>

#include <memory>

// A save runs on the document's own thread, and its window neither paints nor takes the keys while it lasts: the
// pointer over the document says that it is busy for as long as the save writes or waits for the file's turn, and is
// the text's own again once it is over.

namespace {

/// The cursor that the screen shows, as the X server numbers it.
class ScreenCursor
{
public:
    ScreenCursor()
        : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        std::free(xcb_xfixes_query_version_reply(
            m_connection.get(), xcb_xfixes_query_version(m_connection.get(), XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    }

    quint32 serial() const
    {
        xcb_xfixes_get_cursor_image_reply_t *image = xcb_xfixes_get_cursor_image_reply(
            m_connection.get(), xcb_xfixes_get_cursor_image(m_connection.get()), nullptr);
        const quint32 serial = image ? image->cursor_serial : 0;
        std::free(image);
        return serial;
    }

private:
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> m_connection;
};

QByteArray largeText()
{
    QByteArray text;
    const QByteArray line = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n";
    while (text.size() < 10 * 1024 * 1024)
        text += line;
    return text;
}

} // namespace

class TestBusySaves : public QObject
{
    Q_OBJECT

private slots:
    void thePointerIsBusyWhileASaveHoldsTheDocumentUp_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("turnHeld");
        QTest::newRow("a large file being written") << true << false;
        QTest::newRow("the file's turn held by another window") << false << true;
    }
    void thePointerIsBusyWhileASaveHoldsTheDocumentUp()
    {
        QFETCH(bool, large);
        QFETCH(bool, turnHeld);
        test::SuiteRun run;
        const QString document = run.path("b.docx");
        const QByteArray text = large ? largeText() : QByteArray("saved");
        test::writeFile(document, text);
        QVERIFY2(run.start({document}), qPrintable(run.describeScreen()));
        // Each look at a large text reads it all: the test looks only at how it begins.
        const auto editorBegins = [&](const QByteArray &start) {
            const test::Seen editor = run.find("QPlainTextEdit");
            return editor.text.startsWith(QString::fromUtf8(start)) && editor.is("focused");
        };
        QVERIFY(run.click("QPlainTextEdit")
                && QTest::qWaitFor([&] { return editorBegins(text.left(5)); }, test::Patience));
        test::pressKeys("ctrl+Home");
        run.type("x");
        QVERIFY(QTest::qWaitFor([&] { return editorBegins("x" + text.left(5)); }, test::Patience));

        // Another document process's save of the file, as one that stands still in it, keeps its turn.
        os::NamedMutex turn("zdocument/save/" + QFileInfo(document).canonicalFilePath());
        if (turnHeld)
            QVERIFY(turn.tryLock(0));

        const ScreenCursor cursor;
        const quint32 editing = cursor.serial();
        test::pressKeys("ctrl+s");
        // The question that follows a wait for the turn has a pointer of its own: the change is looked for within the
        // wait, which lasts a second.
        const bool changed =
            QTest::qWaitFor([&] { return cursor.serial() != editing; }, turnHeld ? 700 : test::Patience);
        QVERIFY2(changed, "the pointer did not change while the save held the document up");
        if (turnHeld) {
            QVERIFY2(run.await("QLabel", "Another window is saving this file. Try again in a moment."),
                     qPrintable(run.describeScreen()));
            QVERIFY(run.click("QAbstractButton", "OK"));
            turn.unlock();
            QCOMPARE(test::readFile(document), text);
        } else {
            E2E_VERIFY(test::readFile(document) == "x" + text);
        }
        // The text's own pointer comes back once the save is over.
        E2E_VERIFY(run.click("QPlainTextEdit") && cursor.serial() == editing);
    }
};

DROV_GUI_TEST_MAIN(TestBusySaves)
#include "tst_busysaves.moc"
