#include "documentshell.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/services/zbackuprecord.h"
#include "files/backupstore.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "pages/monitor/heartbeatsteps.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/otherrun.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <csignal>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace ardo::zdrov;
using namespace test::document;

// The mutex that a document process started with ZDOCUMENT_STOP_BEFORE=held place waits for before it places a saved
// file.
const QString HeldPlace = QStringLiteral("zdocument/held place");

// While one of these is alive and holds the mutex, the save of a document process started meanwhile waits before it
// places its file, however long the keys and requests take to come, until the test unlocks it.
struct HeldSaves
{
    os::NamedMutex held{HeldPlace};
    const bool holds = held.tryLock();

    HeldSaves() { qputenv("ZDOCUMENT_STOP_BEFORE", "held place"); }
    ~HeldSaves() { qunsetenv("ZDOCUMENT_STOP_BEFORE"); }
    HeldSaves(const HeldSaves &) = delete;
    HeldSaves &operator=(const HeldSaves &) = delete;
};

// While one of these is alive and holds its mutex, the thread of a document process started meanwhile that comes to
// the step waits there until the test lets it go.
struct HeldStep
{
    explicit HeldStep(const QString &step)
        : held("zdocument/held " + step)
    {
        qputenv("ZDOCUMENT_STOP_BEFORE", ("held " + step).toUtf8());
    }
    ~HeldStep()
    {
        qunsetenv("ZDOCUMENT_STOP_BEFORE");
        if (held.isLocked())
            held.unlock();
    }
    HeldStep(const HeldStep &) = delete;
    HeldStep &operator=(const HeldStep &) = delete;

    os::NamedMutex held;
    const bool holds = held.tryLock();
};

// Well below the time that a process would stand still for a held step, and well above a busy machine's answer.
constexpr qint64 NoStallMs = 1000;
constexpr quint32 F4Symbol = 0xffc1;
constexpr quint32 TabSymbol = 0xff09;

class TestDocumentProcess : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder.emplace();
        m_path = m_folder->filePath("a.docx");
        test::writeFile(m_path, "text\r\n");
    }

    void editsSavesAndForwardsShortcuts()
    {
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        QCOMPARE(qint32(shell.heard->id >> 32), TabId);
        QCOMPARE(shell.heard->title, "a.docx");

        type("new");
        test::pressKeys("shift+Return");
        BECOMES(shell.heard->title, "a.docx *");
        for (const char *keys : {"ctrl+Tab", "ctrl+shift+Tab", "ctrl+w", "ctrl+alt+slash", "ctrl+s"})
            test::pressKeys(keys);
        BECOMES(shell.heard->title, "a.docx");
        QCOMPARE(test::readFile(m_path), "new\r\ntext\r\n");
        QCOMPARE(shell.heard->keys, QStringList({"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+W", "Ctrl+Alt+/"}));
        // The close key too, where the window manager leaves it to the document's window: the shell's window closes.
        // Held down, it closes one window, and not the next one that comes to the front.
        QVERIFY(test::sendKeyToWindow(os::focusWindow(), F4Symbol, Qt::AltModifier, 3));
        QVERIFY(test::sendKeyToWindow(os::focusWindow(), TabSymbol, Qt::ControlModifier, 1));
        BECOMES(shell.heard->keys.size(), 7);
        QCOMPARE(shell.heard->keys.mid(4), QStringList({"Alt+F4", "Ctrl+Tab", "Ctrl+Tab"}));

        shell.host.resize(700, 400);
        BECOMES(os::windowGeometry(shell.host.winId()).size(), QSize(700, 400));
        os::postWindowMessage(shell.wid, WindowMessage::UpdateGeometry, shell.host.winId());
        BECOMES(os::windowGeometry(shell.wid).size(), QSize(700, 400));

        const QString pdf = m_folder->filePath("a.pdf");
        shell.client->export2pdf(shell.expect(&Client::recv_export2pdf), shell.heard->id, pdf.toStdString());
        QCOMPARE(shell.answer(), 1);
        QVERIFY(test::readFile(pdf).startsWith("%PDF-") && test::readFile(pdf).trimmed().endsWith("%%EOF"));

        shell.client->queryQuit([](Client *) {});
        QCOMPARE(shell.process->awaitExit(), 0);
        EVENTUALLY(shell.heard->saidGoodbye);
    }

    void logsEachDockMessageWithItsDocument()
    {
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        int answered = 0;
        const auto count = [&answered](Client *) { ++answered; };
        shell.client->notifyDrovDockMessage(count, shell.heard->id, R"({"cmd":"hello"})");
        shell.client->notifyDrovDockMessage(count, shell.heard->id + 1, "elsewhere");
        BECOMES(answered, 2);
        const QString log = QString::fromUtf8(test::readFile(os::dataDir() + "/log/zdocument.log"));
        QVERIFY2(log.contains(QString(R"(dock message for %1: {"cmd":"hello"})").arg(m_path)), qPrintable(log));
        QVERIFY(log.contains("dock message for -: elsewhere"));
    }

    void logsEachAppCommandWithItsParameters()
    {
        Shell shell;
        int answered = 0;
        shell.client->notifyAppcenterRunAppByCmdObj([&answered](Client *) { ++answered; },
                                                    {{"appId", "photo2pdf"}, {"appCmdObj", "{\"mode\":1}"}});
        BECOMES(answered, 1);
        const QString log = QString::fromUtf8(test::readFile(os::dataDir() + "/log/zdocument.log"));
        const QString line = log.split('\n').filter("app command: ").value(0);
        const QJsonObject logged =
            QJsonDocument::fromJson(line.mid(line.indexOf("app command: ") + 13).toUtf8()).object();
        QVERIFY2(logged == QJsonObject({{"appId", "photo2pdf"}, {"appCmdObj", "{\"mode\":1}"}}), qPrintable(log));
    }

    // The file is read as the request comes, and the shell hears of the document, or of why there is none, once it
    // has named the window's host.
    void readsAsAskedAndAnswersOnceAttached_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("opened");
        QTest::newRow("a file removed after the request") << true << 0;
        QTest::newRow("a missing file") << false << -1;
    }

    void readsAsAskedAndAnswersOnceAttached()
    {
        QFETCH(bool, exists);
        Shell shell;
        shell.client->newMainwindow([](Client *) {}, 42);
        BECOMES(shell.heard->windows.size(), 2);
        const qint64 wid = shell.heard->windows.last();
        if (!exists)
            QFile::remove(m_path);
        FileItem item;
        item.id = TabId;
        item.file = m_path.toStdString();
        std::optional<int> opened;
        shell.client->openFiles([&opened](Client *client) { opened = client->recv_openFiles(); }, wid, {item}, {});
        shell.client->activeSubWindow(shell.expect(&Client::recv_activeSubWindow), 0);
        QCOMPARE(shell.answer(), 0);
        QFile::remove(m_path);
        QVERIFY(!opened);
        QCOMPARE(shell.heard->id, 0);
        QCOMPARE(shell.heard->message, QString());
        // The file counts as opening until the shell hears how it went.
        QCOMPARE(shell.heard->told, QStringList({HeartbeatStep::BeginOpenFiles}));

        os::postWindowMessage(wid, WindowMessage::AttachToHost, shell.host.winId(), true);
        EVENTUALLY(opened);
        QTEST(*opened, "opened");
        QCOMPARE(shell.heard->window, exists ? wid : 0);
        QCOMPARE(shell.heard->message.contains("could not be opened"), !exists);
        QCOMPARE(shell.heard->told, QStringList({HeartbeatStep::BeginOpenFiles, HeartbeatStep::EndOpenFiles,
                                                 exists ? "subWindowAdded" : "drovMessageBox"}));
    }

    // A new document made for a window that the shell closes before it attaches it gives its name back.
    void dropsTheDocumentsOfAWindowClosedUnattached()
    {
        Shell shell;
        shell.client->newMainwindow([](Client *) {}, 42);
        BECOMES(shell.heard->windows.size(), 2);
        const qint64 unattached = shell.heard->windows.last();
        shell.client->newDocument([](Client *) {}, unattached, {FileItem()}, {}, {});
        shell.client->activeSubWindow(shell.expect(&Client::recv_activeSubWindow), 0);
        QCOMPARE(shell.answer(), 0);
        QCOMPARE(shell.heard->told, QStringList({HeartbeatStep::BeginOpenFiles}));
        shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), unattached, false, false,
                                           0, {});
        QCOMPARE(shell.answer(), 0);
        QCOMPARE(shell.heard->windows, QList<qint64>({shell.wid}));
        // Nor does the shell count it as opening any longer.
        QCOMPARE(shell.heard->told, QStringList({HeartbeatStep::BeginOpenFiles, HeartbeatStep::QueryCloseMainWindow,
                                                 HeartbeatStep::LaunchCloseMainWindow, HeartbeatStep::EndOpenFiles}));

        shell.client->newDocument([](Client *) {}, shell.wid, {FileItem()}, {}, {});
        BECOMES(shell.heard->title, "Document1");
        QCOMPARE(shell.heard->window, shell.wid);
    }

    // A file read for a window that waits for its host, and then closed, is answered all the same: the shell's tab
    // would wait for it for ever.
    void answersTheRequestsOfAWindowClosedUnattached_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("open") << "open";
        QTest::newRow("recovery") << "recovery";
    }
    void answersTheRequestsOfAWindowClosedUnattached()
    {
        QFETCH(QString, how);
        Shell shell;
        shell.client->newMainwindow([](Client *) {}, 42);
        BECOMES(shell.heard->windows.size(), 2);
        const qint64 unattached = shell.heard->windows.last();
        FileItem item;
        item.id = TabId;
        item.file = m_path.toStdString();
        int loaded = NoAnswer;
        if (how == "open")
            shell.client->openFiles([&](Client *replied) { loaded = replied->recv_openFiles(); }, unattached, {item},
                                    {});
        else
            shell.client->recoverDocument([&](Client *replied) { loaded = replied->recv_recoverDocument(); },
                                          unattached, {item}, {});
        // Read, and waiting for the host.
        shell.client->activeSubWindow(shell.expect(&Client::recv_activeSubWindow), 0);
        QCOMPARE(shell.answer(), 0);
        QTest::qWait(300);
        QCOMPARE(loaded, NoAnswer);

        shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), unattached, false, false,
                                           0, {});
        QCOMPARE(shell.answer(), 0);
        BECOMES(loaded, -1);
        QCOMPARE(shell.heard->id, 0);
        // The process goes on for the other window.
        QCOMPARE(shell.open(m_path), 0);
        QCOMPARE(shell.heard->window, shell.wid);
    }

    void closingAsks_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cancel") << "Escape" << -1 << QByteArray("text\r\n");
        QTest::newRow("save") << "Return" << 0 << QByteArray("xtext\r\n");
        QTest::newRow("discard") << "alt+d" << 0 << QByteArray("text\r\n");
        QTest::newRow("told not to ask") << "" << 0 << QByteArray("text\r\n");
    }

    void closingAsks()
    {
        QFETCH(QString, keys);
        QFETCH(int, answer);
        Shell shell;
        shell.open(m_path);
        type("x");
        EVENTUALLY(!BackupStore("ardo").find(m_path).isEmpty());

        shell.askToClose(!keys.isEmpty());
        if (!keys.isEmpty()) {
            shell.awaitPrompt();
            test::savePicture(test::grabScreen(), "document-prompt");
            test::pressKeys(keys);
        }
        QCOMPARE(shell.answer(), answer);
        QVERIFY(!shell.heard->modal);
        QCOMPARE(shell.heard->id == 0, answer == 0);
        // A closed document's backup goes on the backups' thread, after the answer.
        if (answer == 0)
            EVENTUALLY(BackupStore("ardo").find(m_path).isEmpty());
        else
            QVERIFY(!BackupStore("ardo").find(m_path).isEmpty());
        QTEST(test::readFile(m_path), "content");
    }

    // The file of a save is written on the backups' thread after the backup of the text being saved, which waits
    // for the list of backups while another process holds it, for a second at most: the save writes meanwhile, while
    // the window takes the keys.
    void aSaveAskedForWhileTheFileIsWrittenSavesWhatWasTypedSince()
    {
        HeldSaves saves;
        Shell shell;
        openTyped(shell, saves);
        if (QTest::currentTestFailed())
            return;

        shell.client->docSave([](Client *) {}, shell.heard->id);
        EVENTUALLY(shell.heard->told.contains(HeartbeatStep::BeforeSave));
        type("y");
        // Asked for more than once while the file is written, it is one more save.
        for (int press = 0; press < 2; ++press)
            shell.client->docSave([](Client *) {}, shell.heard->id);
        QTest::qWait(300);
        QCOMPARE(shell.heard->saves, 0);
        saves.held.unlock();

        BECOMES(shell.heard->title, "a.docx");
        // Each save is told once its file is written, after the title that it leaves.
        BECOMES(shell.heard->saves, 2);
        QCOMPARE(test::readFile(m_path), "xytext\r\n");
        // The backup of the saved text goes on the backups' thread, after the save is told.
        EVENTUALLY(BackupStore("ardo").find(m_path).isEmpty());
    }

    // While a save waits for the file's turn, which another process's save keeps, the process answers as while a save
    // writes, and the window takes the keys: a save asked for once more is typed is one more, after it.
    void aSaveWaitsForTheFilesTurnWhileTheWindowGoesOn()
    {
        Shell shell;
        os::NamedMutex turn(saveTurn());
        askForASaveThatWaitsForTheTurn(shell, turn);
        if (QTest::currentTestFailed())
            return;
        type("y");
        shell.client->docSave([](Client *) {}, shell.heard->id);
        QTest::qWait(200);
        QCOMPARE(shell.heard->saves, 0);
        turn.unlock();

        BECOMES(shell.heard->saves, 2);
        QCOMPARE(test::readFile(m_path), "xytext\r\n");
        BECOMES(shell.heard->title, "a.docx");
        QCOMPARE(shell.heard->modals, 0);
    }

    // Its shell gone while a save waits for the file's turn, the process ends once the wait is over, asking nothing:
    // the save that did not get the turn leaves the changes to the backup.
    void endsWithItsShellWhileASaveWaitsForTheTurn()
    {
        Shell shell;
        os::NamedMutex turn(saveTurn());
        askForASaveThatWaitsForTheTurn(shell, turn);
        if (QTest::currentTestFailed())
            return;
        shell.connection->close();
        QCOMPARE(shell.process->awaitExit(), 0);
        QCOMPARE(test::readFile(m_path), "text\r\n");
        QCOMPARE(test::readFile(BackupStore("ardo").find(m_path)), "xtext\r\n");
    }

    // Once the close's question has been answered with Save the text takes no keys while its file is written, which
    // the close would lose; a close that fails lets the user go on typing.
    void aClosesSaveTakesNoKeysWhileItWrites()
    {
        HeldSaves saves;
        Shell shell;
        openTyped(shell, saves);
        if (QTest::currentTestFailed())
            return;

        shell.askToClose();
        shell.awaitPrompt();
        test::pressKeys("Return");
        EVENTUALLY(shell.heard->told.contains(HeartbeatStep::BeforeSave));
        // The keyboard is the document's, as the shell gives it back once the question has gone.
        QVERIFY(os::setFocusWindow(os::WindowId(shell.wid)));
        BECOMES(os::focusWindow(), os::WindowId(shell.wid));
        type("y");
        // Where the file was, a folder that it cannot be written over.
        QVERIFY(QFile::remove(m_path) && QDir().mkdir(m_path));
        QTest::qWait(300);
        saves.held.unlock();

        shell.awaitPrompt();
        test::pressKeys("Return");
        QCOMPARE(shell.answer(), -1);
        QVERIFY(shell.heard->id != 0);
        QVERIFY(QDir().rmdir(m_path));
        QVERIFY(os::setFocusWindow(os::WindowId(shell.wid)));
        BECOMES(os::focusWindow(), os::WindowId(shell.wid));
        type("z");
        test::pressKeys("ctrl+s");
        BECOMES(test::readFile(m_path), "xztext\r\n");
        BECOMES(shell.heard->title, "a.docx");
    }

    // A process whose shell has gone ends, also while it asks about a changed document.
    void endsWithItsShellAlsoUnderAPrompt()
    {
        Shell shell;
        shell.open(m_path);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");
        shell.askToClose();
        shell.awaitPrompt();
        shell.connection->close();
        QCOMPARE(shell.process->awaitExit(), 0);
    }

    void movesDocumentsExceptUnderAPrompt()
    {
        Shell shell;
        shell.open(m_path);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");
        shell.client->newMainwindow([](Client *) {}, 42);
        BECOMES(shell.heard->windows.size(), 2);
        const auto move = [&] {
            shell.client->moveSubWindowTo(shell.expect(&Client::recv_moveSubWindowTo), shell.heard->id,
                                          shell.heard->windows.last(), false);
            return shell.answer();
        };

        shell.askToClose();
        shell.awaitPrompt();
        QVERIFY(os::sendWindowMessage(shell.wid, WindowMessage::MainWindowActiveChanged));
        QCOMPARE(move(), 0);
        test::pressKeys("Escape");
        QCOMPARE(shell.answer(), -1);

        QCOMPARE(move(), 1);
        QCOMPARE(shell.heard->window, shell.heard->windows.last());
        shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), shell.wid, false, true, 0,
                                           {});
        QCOMPARE(shell.answer(), 0);
        QCOMPARE(shell.heard->windows, QList<qint64>{shell.heard->window});
        QVERIFY(shell.heard->id != 0);
    }

    // Whatever stands where the shell names a file holds the process up for no time, takes no more memory than the
    // largest text that it shows, and the user hears why it could not be opened; a file too large to edit is shown.
    void reportsWhatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder") << "folder"
                                  << "a folder is in its place";
        QTest::newRow("a pipe") << "pipe"
                                << "a pipe is in its place";
        QTest::newRow("a link to a device that never ends") << "/dev/zero"
                                                            << "a device is in its place";
        QTest::newRow("a link to the terminal") << "/dev/tty"
                                                << "a device is in its place";
        QTest::newRow("a link to nothing") << "nothing"
                                           << "which is not there";
        QTest::newRow("links in a circle") << "circle" << QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("a sparse file of a terabyte") << "sparse" << QString();
    }

    void reportsWhatCannotBeLoaded()
    {
        QFETCH(QString, target);
        QFETCH(QString, why);
        const QString path = m_folder->filePath("odd.docx");
        const QByteArray name = QFile::encodeName(path);
        if (target == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (target == "pipe")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (target == "nothing")
            QVERIFY(QFile::link(m_folder->filePath("gone.docx"), path));
        else if (target == "circle")
            QVERIFY(QFile::link(path, path));
        else if (target == "sparse")
            QCOMPARE(::truncate((test::writeFile(path, "text"), name.constData()), qint64(1) << 40), 0);
        else
            QVERIFY(QFile::link(target, path));

        Shell shell;
        QElapsedTimer clock;
        clock.start();
        const int opened = shell.open(path);
        QVERIFY(clock.elapsed() < 5000);
        if (why.isEmpty()) {
            QCOMPARE(opened, 0);
            QCOMPARE(shell.heard->title, "odd.docx");
            return;
        }
        QVERIFY(opened < 0);
        const QString &told = shell.heard->message;
        QVERIFY2(told.startsWith("“odd.docx” could not be opened.\n") && told.endsWith(why), qPrintable(told));
    }

    // Saved as, through a link the text reaches the file that it leads to and the link stays; onto links in a circle
    // nothing is written, the user is told why, and the text stays unsaved.
    void savesThroughALinkAndNotOntoACircle_data()
    {
        QTest::addColumn<bool>("circle");
        QTest::newRow("a link") << false;
        QTest::newRow("links in a circle") << true;
    }

    void savesThroughALinkAndNotOntoACircle()
    {
        QFETCH(bool, circle);
        const QString link = m_folder->filePath("link.docx");
        const QString other = m_folder->filePath("b.docx");
        test::writeFile(other, "b");
        QVERIFY(QFile::link(circle ? link : other, link));
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");
        int savedAs = NoAnswer;
        shell.client->saveAs([&savedAs](Client *replied) { savedAs = replied->recv_saveAs(); }, shell.heard->id,
                             link.toStdString());
        if (circle) {
            shell.awaitPrompt();
            test::pressKeys("Return");
        }
        EVENTUALLY(savedAs != NoAnswer);
        QCOMPARE(savedAs, circle ? 0 : 1);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(test::readFile(other), circle ? "b" : "xtext\r\n");
        QCOMPARE(test::readFile(m_path), "text\r\n");
        BECOMES(shell.heard->title, circle ? "a.docx *" : "link.docx");
    }

    // Printed to a file where a pipe is, the dialog says that nothing can be printed there and waits for another
    // choice, and the process goes on answering; where a file may be, the pages go there.
    void printsToAFileAndNotIntoAPipe()
    {
        // Where the print dialog puts its pages unless told otherwise.
        const QString pdf = QDir::home().filePath("print.pdf");
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
        const auto removePipe = qScopeGuard([&] { QFile::remove(pdf); });
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        test::pressKeys("ctrl+p");
        shell.awaitPrompt();
        const os::WindowId dialog = os::activeWindow();
        test::pressKeys("Return");
        EVENTUALLY(os::activeWindow() != dialog && shell.heard->modal);
        test::savePicture(test::grabScreen(), "document-print-refused");
        test::pressKeys("Return");
        EVENTUALLY(os::activeWindow() == dialog);
        test::pressKeys("Escape");
        EVENTUALLY(!shell.heard->modal);
        shell.client->queryMainWindowHasSubDialogShow(shell.expect(&Client::recv_queryMainWindowHasSubDialogShow),
                                                      shell.wid);
        QCOMPARE(shell.answer(), 0);
        QVERIFY(QFileInfo(pdf).exists() && !QFileInfo(pdf).isFile());

        QVERIFY(QFile::remove(pdf));
        test::pressKeys("ctrl+p");
        shell.awaitPrompt();
        test::pressKeys("Return");
        EVENTUALLY(!shell.heard->modal && test::readFile(pdf).trimmed().endsWith("%%EOF"));
    }

    // A long text is exported while the process goes on answering, and each of its pages holds text, past the length
    // that a single layout holds on the PDF's scale.
    void exportsALongTextWhileAnswering()
    {
        const auto pagesOf = [](const QByteArray &pdf) { return int(pdf.count("/Type /Page\n")); };
        QByteArray line(89, 'x');
        line.append('\n');
        const QString shortPdf = m_folder->filePath("short.pdf");
        {
            test::writeFile(m_path, line.repeated(1200));
            Shell shell;
            QCOMPARE(shell.open(m_path), 0);
            shell.client->export2pdf(shell.expect(&Client::recv_export2pdf), shell.heard->id, shortPdf.toStdString());
            QCOMPARE(shell.answer(), 1);
        }
        const int shortPages = pagesOf(test::readFile(shortPdf));
        QVERIFY(shortPages > 1);

        test::writeFile(m_path, line.repeated(120000));
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        const QString pdf = m_folder->filePath("long.pdf");
        int exported = NoAnswer;
        shell.client->export2pdf([&exported](Client *replied) { exported = replied->recv_export2pdf(); },
                                 shell.heard->id, pdf.toStdString());
        shell.client->queryMainWindowHasSubDialogShow(shell.expect(&Client::recv_queryMainWindowHasSubDialogShow),
                                                      shell.wid);
        QCOMPARE(shell.answer(), 1);
        QCOMPARE(exported, NoAnswer);
        // A close asked for meanwhile comes once the pages are out.
        QStringList answered;
        shell.client->queryCloseSubWindow(
            [&answered, &exported](Client *) { answered << (exported == NoAnswer ? "closed" : "exported, closed"); },
            shell.heard->id, false, false, {});
        QVERIFY(QTest::qWaitFor([&answered] { return !answered.isEmpty(); }, 10 * test::Patience));
        QCOMPARE(answered, QStringList{"exported, closed"});
        QCOMPARE(exported, 1);
        const QByteArray pages = test::readFile(pdf);
        QVERIFY(pages.trimmed().endsWith("%%EOF"));
        // Only the last page of the text is short.
        QVERIFY2(qAbs(pagesOf(pages) - 100 * shortPages) <= 100,
                 qPrintable(QString("%1 of %2").arg(pagesOf(pages)).arg(shortPages)));
        QCOMPARE(pages.count("/FontFile2"), 1);
    }

    // What is not a file in the PDF's place stays as it is, and the export fails.
    void exportsIntoNoPipeNorBrokenLink()
    {
        const QString pipe = m_folder->filePath("pipe.pdf");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString link = m_folder->filePath("link.pdf");
        QVERIFY(QFile::link(m_folder->filePath("missing/a.pdf"), link));
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        for (const QString &target : {pipe, link}) {
            shell.client->export2pdf(shell.expect(&Client::recv_export2pdf), shell.heard->id, target.toStdString());
            QCOMPARE(shell.answer(), 0);
        }
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QVERIFY(QFileInfo(link).isSymLink() && !QFileInfo(link).exists());
    }

    void reportsWhatCannotBeRecovered()
    {
        Shell shell;
        QVERIFY(shell.recover(m_folder->filePath("gone.docx")) < 0);
        QCOMPARE(shell.heard->notFound, TabId);
        QCOMPARE(shell.heard->id, 0);
    }

    void newDocumentOutlivesTheShell()
    {
        std::string recoveryId;
        {
            Shell shell;
            shell.client->newDocument([](Client *) {}, shell.wid, {FileItem()}, {}, {});
            EVENTUALLY(!shell.heard->recoveryId.empty());
            recoveryId = shell.heard->recoveryId;
            type("x");
            BECOMES(shell.heard->title, recoveryId + " *");
            shell.connection->close();
            QCOMPARE(shell.process->awaitExit(), 0);
        }
        Shell shell;
        shell.client->newDocument([](Client *) {}, shell.wid, {FileItem()}, {}, {});
        EVENTUALLY(!shell.heard->recoveryId.empty());
        QVERIFY(shell.heard->recoveryId != recoveryId);

        QCOMPARE(shell.recover(QString::fromStdString(recoveryId + ".doc")), 0);
        QCOMPARE(shell.heard->recoveryId, recoveryId);
        shell.client->docBackup(shell.expect(&Client::recv_docBackup), shell.heard->id, m_path.toStdString());
        QCOMPARE(shell.answer(), 0);
        QCOMPARE(test::readFile(m_path), "x");
        QCOMPARE(shell.heard->title, recoveryId + " *");
    }

    // A process that is about to be stopped may end without running again: the changes that another running shell's
    // backup of its document keeps from the list are listed apart first, as a new document that the next start brings
    // back.
    void changesOutliveAStopWhileAnotherShellsBackupHoldsThePlace()
    {
        test::OtherRun other;
        QVERIFY(other.started());
        const QString theirs = ZBackupCenterHelper::backupPath() + '/'
                               + ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime());
        test::writeFile(theirs, "their changes");
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(
            ZBackupRecord::store(record, {{m_path, theirs}}, {{m_path, ZBackupRecord::Owner::process(other.pid())}}));
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");

        shell.client->querySuspend(shell.expect(&Client::recv_querySuspend), true, QCoreApplication::applicationPid());
        QCOMPARE(shell.answer(), 1);
        const ZBackupRecord::Reading listed = ZBackupRecord::read(record);
        QCOMPARE(listed.entries.value(m_path), theirs);
        QCOMPARE(test::readFile(listed.entries.value("Document1")), "xtext\r\n");
        QCOMPARE(test::readFile(theirs), "their changes");
    }

    // The notice of a file that another program has written, of the size that the document's text had, reads the
    // file on a thread of its own as the user comes back to the document: the window answers meanwhile.
    void aChangedFileIsReadAwayFromTheWindow()
    {
        HeldStep reading("read");
        QVERIFY(reading.holds);
        Shell shell;
        QCOMPARE(shell.open(m_path), 0);
        const qint64 first = shell.heard->id;
        const QString other = m_folder->filePath("b.docx");
        test::writeFile(other, "b");
        QCOMPARE(shell.open(other), 0);
        test::writeFile(m_path, "TEXT\r\n");
        // Later than this process's own reading of it, on any file system's clock.
        QFile changed(m_path);
        QVERIFY(changed.open(QIODevice::ReadWrite)
                && changed.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
        changed.close();

        shell.client->activeSubWindow(shell.expect(&Client::recv_activeSubWindow), first);
        QCOMPARE(shell.answer(), 1);
        const Shell::Stalls stalls = shell.stallsFor(500);
        QVERIFY2(stalls.longest < NoStallMs, qPrintable(QString::number(stalls.longest)));
        reading.held.unlock();
        // Still itself once the look is done.
        shell.client->activeSubWindow(shell.expect(&Client::recv_activeSubWindow), first);
        QCOMPARE(shell.answer(), 1);
    }

    // The backups that a suspension and a change of the backup settings ask for are written away from the window,
    // which answers meanwhile; the shell hears once they are written.
    void forcedBackupsAreWrittenAwayFromTheWindow_data()
    {
        QTest::addColumn<bool>("suspend");
        QTest::newRow("suspension") << true;
        QTest::newRow("settings") << false;
    }
    void forcedBackupsAreWrittenAwayFromTheWindow()
    {
        QFETCH(bool, suspend);
        HeldStep writing("backup");
        Shell shell;
        openTyped(shell, writing);
        if (QTest::currentTestFailed())
            return;

        int answered = NoAnswer;
        if (suspend)
            shell.client->querySuspend([&answered](Client *replied) { answered = replied->recv_querySuspend(); }, true,
                                       QCoreApplication::applicationPid());
        else
            shell.client->syncBackupSettings(
                [&answered](Client *replied) {
                    replied->recv_syncBackupSettings();
                    answered = 1;
                },
                {{"BackupSwitch", "1"}});
        const Shell::Stalls stalls = shell.stallsFor(500);
        QVERIFY2(stalls.longest < NoStallMs, qPrintable(QString::number(stalls.longest)));
        QCOMPARE(answered, NoAnswer);
        QVERIFY(BackupStore("ardo").find(m_path).isEmpty());

        writing.held.unlock();
        BECOMES(answered, 1);
        QCOMPARE(test::readFile(BackupStore("ardo").find(m_path)), "xtext\r\n");
    }

    // A process that ends, as its shell went or a quit signal came, takes its window off the screen before it writes
    // the backups that hold its changes, which a slow disk may take long over; they are written all the same.
    void endingTakesTheWindowAwayBeforeTheBackups_data()
    {
        QTest::addColumn<bool>("shellGone");
        QTest::newRow("shell gone") << true;
        QTest::newRow("quit signal") << false;
    }
    void endingTakesTheWindowAwayBeforeTheBackups()
    {
        QFETCH(bool, shellGone);
        HeldStep writing("backup");
        Shell shell;
        openTypedUntilTheBackupIsListed(shell, writing);
        if (QTest::currentTestFailed())
            return;
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(os::isWindowVisible(shell.wid));

        if (shellGone)
            shell.connection->close();
        else
            QVERIFY(test::signalProcessId(shell.process->processId(), SIGTERM));
        EVENTUALLY(!os::isWindowVisible(shell.wid));
        QVERIFY(BackupStore("ardo").find(m_path).isEmpty());

        writing.held.unlock();
        QCOMPARE(shell.process->awaitExit(), 0);
        QCOMPARE(test::readFile(BackupStore("ardo").find(m_path)), "xtext\r\n");
    }

    // A large file is read, and a large backup of it brought back, while the window goes on answering; so is a file
    // that a printing asks for that no tab holds.
    void readsLargeFilesWhileAnswering_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("open") << "open";
        QTest::newRow("recovery") << "recovery";
        QTest::newRow("recovery of a backup") << "backup";
        QTest::newRow("printing") << "printing";
    }
    void readsLargeFilesWhileAnswering()
    {
        QFETCH(QString, how);
        const QByteArray line = QByteArray(59, 'x') + '\n';
        test::writeFile(m_path, line.repeated(30 * 1024 * 1024 / line.size()));
        if (how == "backup")
            QVERIFY(BackupStore("ardo").write(m_path, "changed " + line.repeated(30 * 1024 * 1024 / line.size())));
        Shell shell;
        FileItem item;
        item.id = TabId;
        item.file = m_path.toStdString();
        int loaded = NoAnswer;
        const auto answered = [&loaded](int result) { loaded = result; };
        if (how == "open")
            shell.client->openFiles([&](Client *replied) { answered(replied->recv_openFiles()); }, shell.wid, {item},
                                    {});
        else if (how == "recovery" || how == "backup")
            shell.client->recoverDocument([&](Client *replied) { answered(replied->recv_recoverDocument()); },
                                          shell.wid, {item}, {});
        else
            shell.client->printFiles([&](Client *) { answered(0); }, {m_path.toStdString()});
        // Until the document is shown, or the printer asked for, and its first paint.
        qint64 longest = 0;
        QElapsedTimer waited;
        waited.start();
        while (loaded == NoAnswer && !shell.heard->modal && waited.elapsed() < 10 * test::Patience)
            longest = std::max(longest, shell.stallsFor(100).longest);
        longest = std::max(longest, shell.stallsFor(300).longest);
        QVERIFY2(longest < NoStallMs, qPrintable(QString::number(longest)));
        if (how == "printing") {
            shell.awaitPrompt();
            test::pressKeys("Escape");
        }
        BECOMES(loaded, 0);
        // With the backup's changes, which can be undone.
        if (how == "backup")
            BECOMES(shell.heard->title, "a.docx *");
    }

    // A file on a slow disk is waited for away from the window, which answers meanwhile, whether a tab opens or
    // recovers it or a printing asks for it; a window closed meanwhile takes its documents with it.
    void waitsForASlowFileAwayFromTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("open") << "open";
        QTest::newRow("recovery") << "recovery";
        QTest::newRow("printing") << "printing";
        QTest::newRow("closed meanwhile") << "closed";
    }
    void waitsForASlowFileAwayFromTheWindow()
    {
        QFETCH(QString, how);
        HeldStep reading("open");
        QVERIFY(reading.holds);
        Shell shell;
        FileItem item;
        item.id = TabId;
        item.file = m_path.toStdString();
        int loaded = NoAnswer;
        if (how == "recovery")
            shell.client->recoverDocument([&](Client *replied) { loaded = replied->recv_recoverDocument(); }, shell.wid,
                                          {item}, {});
        else if (how == "printing")
            shell.client->printFiles([&](Client *) { loaded = 0; }, {m_path.toStdString()});
        else
            shell.client->openFiles([&](Client *replied) { loaded = replied->recv_openFiles(); }, shell.wid, {item},
                                    {});
        const Shell::Stalls stalls = shell.stallsFor(500);
        QVERIFY2(stalls.longest < NoStallMs, qPrintable(QString::number(stalls.longest)));
        QCOMPARE(loaded, NoAnswer);
        if (how == "closed") {
            shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), shell.wid, false,
                                               false, 0, {});
            QCOMPARE(shell.answer(), 0);
            QVERIFY(shell.heard->windows.isEmpty());
        }

        reading.held.unlock();
        if (how == "printing") {
            shell.awaitPrompt();
            test::pressKeys("Escape");
        }
        BECOMES(loaded, how == "closed" ? -1 : 0);
        QCOMPARE(shell.heard->id != 0, how == "open" || how == "recovery");
    }

    // Requests for documents that come while a file on a slow disk is waited for are read meanwhile, and may be done
    // first; the shell still hears of the documents in the order that it asked for them, as it brings each one that
    // arrives to the front. A window closed meanwhile answers each request as soon as its files are read.
    void documentsArriveInTheOrderAskedFor_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("another file, also slow") << "open";
        QTest::newRow("a recovery") << "recovery";
        QTest::newRow("a new document") << "new";
        QTest::newRow("closed meanwhile") << "closed";
    }
    void documentsArriveInTheOrderAskedFor()
    {
        QFETCH(QString, then);
        const QString other = m_folder->filePath("b.docx");
        test::writeFile(other, "b");
        HeldStep reading("open");
        QVERIFY(reading.holds);
        Shell shell;
        FileItem first;
        first.id = TabId;
        first.file = m_path.toStdString();
        int firstLoaded = NoAnswer;
        shell.client->openFiles([&](Client *replied) { firstLoaded = replied->recv_openFiles(); }, shell.wid, {first},
                                {});
        // Not read before the second request comes.
        EVENTUALLY(shell.heard->told.contains(HeartbeatStep::BeginOpenFiles));

        FileItem second;
        second.id = TabId + 1;
        second.file = then == "open" ? other.toStdString() : then == "new" ? std::string() : "Document1";
        int secondLoaded = NoAnswer;
        if (then == "open")
            shell.client->openFiles([&](Client *replied) { secondLoaded = replied->recv_openFiles(); }, shell.wid,
                                    {second}, {});
        else if (then == "new")
            shell.client->newDocument([&](Client *) { secondLoaded = 0; }, shell.wid, {second}, {}, {});
        else
            shell.client->recoverDocument([&](Client *replied) { secondLoaded = replied->recv_recoverDocument(); },
                                          shell.wid, {second}, {});
        if (then == "open") {
            EVENTUALLY(shell.heard->told.count(HeartbeatStep::BeginOpenFiles) == 2);
        } else {
            // Made while the first file is still waited for, and held back.
            QTest::qWait(500);
        }
        const Shell::Stalls stalls = shell.stallsFor(300);
        QVERIFY2(stalls.longest < NoStallMs, qPrintable(QString::number(stalls.longest)));
        QCOMPARE(shell.heard->arrived, QStringList());
        QCOMPARE(firstLoaded, NoAnswer);
        QCOMPARE(secondLoaded, NoAnswer);

        if (then == "closed") {
            shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), shell.wid, false,
                                               false, 0, {});
            QCOMPARE(shell.answer(), 0);
            BECOMES(secondLoaded, -1);
            QCOMPARE(firstLoaded, NoAnswer);
        }
        reading.held.unlock();
        BECOMES(firstLoaded, then == "closed" ? -1 : 0);
        if (then == "closed") {
            QTest::qWait(300);
            QCOMPARE(shell.heard->arrived, QStringList());
            return;
        }
        BECOMES(secondLoaded, 0);
        // The name of an untitled document is what the backups left by others leave free.
        QCOMPARE(shell.heard->arrived.size(), 2);
        QCOMPARE(shell.heard->arrived.first(), "a.docx");
        if (then == "open")
            QCOMPARE(shell.heard->arrived.last(), "b.docx");
    }

    // The PDF that an export opens in a tab of the same window is read away from the window too, and the window can be
    // closed meanwhile: the PDF's tab is told that nothing will come, and the process goes on.
    void aWindowClosedWhileItsExportIsOpenedTakesNothingWithIt()
    {
        HeldStep reading("open");
        QVERIFY(reading.holds);
        Shell shell;
        reading.held.unlock();
        QCOMPARE(shell.open(m_path), 0);
        QVERIFY(reading.held.tryLock());

        constexpr qint32 PdfTab = 0x1234;
        shell.client->handleExtendedFunc(
            [](Client *) {}, {"exportpdf", "tester", "setDocId", m_path.toStdString(), std::to_string(PdfTab)},
            shell.wid);
        shell.awaitPrompt();
        test::pressKeys("Return");
        const QString pdf = m_folder->filePath("a.pdf");
        EVENTUALLY(test::readFile(pdf).trimmed().endsWith("%%EOF"));
        QTest::qWait(300);
        QCOMPARE(shell.heard->cancelled, 0);

        shell.client->queryCloseMainwindow(shell.expect(&Client::recv_queryCloseMainwindow), shell.wid, false, false, 0,
                                           {});
        QCOMPARE(shell.answer(), 0);
        QVERIFY(shell.heard->windows.isEmpty());
        QCOMPARE(shell.heard->id, 0);

        reading.held.unlock();
        BECOMES(shell.heard->cancelled, PdfTab);
        QCOMPARE(shell.heard->id, 0);
        QVERIFY(shell.stallsFor(200).longest < NoStallMs);
        shell.client->queryQuit([](Client *) {});
        QCOMPARE(shell.process->awaitExit(), 0);
    }

    // While a backup is being written, as on a slow disk, a document closed goes at once, and so do changes undone back
    // to the file's text, and the window answers meanwhile; the backup goes with the changes once it is written, and a
    // new document asked for meanwhile, whose name the backups decide, comes then.
    void aBackupBeingWrittenHoldsUpNoNewDocumentNorClose_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("close") << true;
        QTest::newRow("undo") << false;
    }
    void aBackupBeingWrittenHoldsUpNoNewDocumentNorClose()
    {
        QFETCH(bool, close);
        HeldStep writing("backup");
        Shell shell;
        openTypedUntilTheBackupIsListed(shell, writing);
        if (QTest::currentTestFailed())
            return;
        const QString record = ZBackupRecord::pathOf("ardo");
        const QString backup = ZBackupRecord::read(record).pending.first().backup;
        const qint64 typedInto = shell.heard->id;

        if (close) {
            shell.client->newDocument([](Client *) {}, shell.wid, {FileItem()}, {}, {});
            shell.client->queryCloseSubWindow(shell.expect(&Client::recv_queryCloseSubWindow), typedInto, false, false,
                                              {});
            QCOMPARE(shell.answer(), 0);
        } else {
            test::pressKeys("ctrl+z");
            BECOMES(shell.heard->title, "a.docx");
        }
        const Shell::Stalls stalls = shell.stallsFor(500);
        QVERIFY2(stalls.longest < NoStallMs, qPrintable(QString::number(stalls.longest)));

        // Neither the backup nor its note stays, nor does the list name it.
        writing.held.unlock();
        EVENTUALLY(ZBackupRecord::read(record).pending.isEmpty());
        EVENTUALLY(!QFile::exists(backup));
        // The note goes after the backup's file, which is never left without one.
        EVENTUALLY(!QFile::exists(ZBackupCenterHelper::baseNotePath(backup)));
        QVERIFY(!ZBackupRecord::read(record).entries.contains(m_path));
        if (close)
            EVENTUALLY(QString::fromStdString(shell.heard->title).startsWith("Document"));
        QCOMPARE(test::readFile(m_path), "text\r\n");
    }

    // A new document never takes the name of one whose backup waits on the list, also when another running shell owns
    // that backup, as one does that has recovered it and has not loaded its tab yet.
    void aNewDocumentTakesNoNameThatTheListHolds()
    {
        test::OtherRun other;
        QVERIFY(other.started());
        const QString theirs = ZBackupCenterHelper::backupPath() + '/'
                               + ZBackupCenterHelper::encodeBackupFileName("Document1", QDateTime::currentDateTime());
        test::writeFile(theirs, "their changes");
        QVERIFY(ZBackupRecord::store(ZBackupRecord::pathOf("ardo"), {{"Document1", theirs}},
                                     {{"Document1", ZBackupRecord::Owner::process(other.pid())}}));
        Shell shell;
        shell.client->newDocument([](Client *) {}, shell.wid, {FileItem()}, {}, {});
        EVENTUALLY(!shell.heard->recoveryId.empty());
        QCOMPARE(shell.heard->recoveryId, std::string("Document2"));
        QCOMPARE(test::readFile(theirs), QByteArray("their changes"));
    }

private:
    // Opens the document while its saves or its backups' writing are held, and types into it; the change is not yet
    // backed up.
    template <typename Held>
    void openTyped(Shell &shell, const Held &held)
    {
        QVERIFY(held.holds);
        QCOMPARE(shell.open(m_path), 0);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");
        QVERIFY(BackupStore("ardo").find(m_path).isEmpty());
    }

    // Opens the document while its backups' writing is held, types into it, and waits until the backup of the change
    // is announced on the list of backups, before it is written.
    void openTypedUntilTheBackupIsListed(Shell &shell, const HeldStep &writing)
    {
        openTyped(shell, writing);
        if (QTest::currentTestFailed())
            return;
        EVENTUALLY(!ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).pending.isEmpty());
    }

    // The turn that the saves of the document's file take, whichever process saves it.
    QString saveTurn() const { return "zdocument/save/" + QFileInfo(m_path).canonicalFilePath(); }

    // Opens the document, types into it and asks for a save while the turn, taken as by another process's save, is
    // kept from it: the process waits for the turn, and answers busy as while a save writes, so that the shell's
    // closes and commands wait.
    void askForASaveThatWaitsForTheTurn(Shell &shell, os::NamedMutex &turn)
    {
        QCOMPARE(shell.open(m_path), 0);
        type("x");
        BECOMES(shell.heard->title, "a.docx *");
        QVERIFY(turn.tryLock(0));
        shell.client->docSave([](Client *) {}, shell.heard->id);
        shell.client->queryMainWindowHasSubDialogShow(shell.expect(&Client::recv_queryMainWindowHasSubDialogShow),
                                                      shell.wid);
        QCOMPARE(shell.answer(), 1);
    }

    std::optional<QTemporaryDir> m_folder;
    QString m_path;
};

DROV_APP_TEST_MAIN(TestDocumentProcess, ZCoreApplication)
#include "tst_documentprocess.moc"
