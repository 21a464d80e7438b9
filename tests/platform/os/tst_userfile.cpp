/*
 * Checks what readers and writers of a user's file make of the path when a link, a folder, a pipe
 * or nothing at all is there. One table of rows serves two data-driven tests: each row puts
 * something at "state" in a fresh temporary folder and names the outcome for a reader and for a
 * writer. The first test compares reading and opening with it, the second the chosen write target
 * and the commit of a QSaveFile. The other tests build folders by hand for what depends on owners,
 * modes or links that lead through other links.
 */
#include "os/savefile.h"
#include "os/userfile.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Lets the test table carry the type in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(os::UserFileState)

namespace {

// What the rows with a readable file write, and so what reading must give back; in the other rows
// the bytes stay empty.
const QByteArray Held = "held";

/// Puts something in the place of \a path, as the row names it.
using Placing = std::function<bool(const QString &path, const QString &folder)>;

} // namespace

// The macro specialises a template of the toolkit and has to stand at global scope, so the unnamed
// namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Placing)

namespace {

// Binding makes the socket's entry in the folder, and closing the descriptor does not remove it.
// What stays behind is a socket that nobody listens on.
bool makeSocket(const QString &path)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A name must leave room for the null that ends it: where sun_path has 108 bytes, 107 is the
    // longest name taken.
    if (listener < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    // Copies no terminating null; the zeroed address already holds it.
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(listener);
    return bound;
}

// The target is stored as it is given, so a relative one counts from the folder that holds the
// link, not from the working directory.
bool link(const QString &target, const QString &path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

class TestUserFile : public QObject
{
    Q_OBJECT

    static void placings()
    {
        // Returns false when the set-up fails, which ends the row before anything is checked.
        QTest::addColumn<Placing>("place");
        QTest::addColumn<os::UserFileState>("state");
        // The reader's message. "%1" stands for the temporary folder, whose name is known only
        // once the test runs.
        QTest::addColumn<QString>("unreadable");
        // Where a writer would end up, relative to the temporary folder. An absolute path marks a
        // target outside it, which the writer test must not touch.
        QTest::addColumn<QString>("writtenAt");
        // Empty where a writer may go ahead, also when there is no file yet.
        QTest::addColumn<QString>("refusal");

        const auto file = [](const QString &path, const QString &) {
            test::writeFile(path, Held);
            return true;
        };
        QTest::newRow("a file") << Placing(file) << os::UserFileState::Opened << QString() << "state" << QString();
        // A missing file is no error: the reader has no message to give, and the writer makes the
        // file at the path itself.
        QTest::newRow("nothing") << Placing([](const QString &, const QString &) { return true; })
                                 << os::UserFileState::Missing << QString() << "state" << QString();
        // "kept/state" has to be joined to the folder of the link: for /tmp/x/state it means
        // /tmp/x/kept/state.
        QTest::newRow("a link to a file, by its own folder")
            << Placing([&](const QString &path, const QString &folder) {
                   return QDir(folder).mkdir("kept") && file(folder + "/kept/state", folder)
                          && link("kept/state", path);
               })
            << os::UserFileState::Opened << QString() << "kept/state" << QString();
        // One relative and one absolute link in a row: "state" leads to "middle", and that to
        // "real". The writer must arrive at the end of the chain, as replacing "middle" would
        // destroy a link.
        QTest::newRow("a link to a link to a file") << Placing([&](const QString &path, const QString &folder) {
            return file(folder + "/real", folder) && link(folder + "/real", folder + "/middle") && link("middle", path);
        }) << os::UserFileState::Opened << QString() << "real"
                                                    << QString();
        // Differs from "nothing": a link that leads nowhere is Unreadable, not Missing, and a
        // writer is refused rather than left to create "gone".
        QTest::newRow("a link to nothing")
            << Placing([](const QString &path, const QString &folder) { return link(folder + "/gone", path); })
            << os::UserFileState::Unreadable << "it is a link to %1/gone, which is not there"
            << "gone"
            << "it is a link to %1/gone, which is not there";
        // Reader and writer word this differently: the reader tells what it found at the end, the
        // writer names the link and its target.
        QTest::newRow("a link to a folder") << Placing([](const QString &path, const QString &folder) {
            return QDir(folder).mkdir("inner") && link("inner", path);
        }) << os::UserFileState::Unreadable << "a folder is in its place"
                                            << "inner"
                                            << "it is a link to %1/inner, which is not a file";
        // "state" leads to "other" and "other" back to "state", so there is no end to name and the
        // path stays the link's own. The text comes from strerror, as the system's wording may
        // vary.
        QTest::newRow("links in a circle") << Placing([](const QString &path, const QString &folder) {
            return link("other", path) && link("state", folder + "/other");
        }) << os::UserFileState::Unreadable << QString::fromLocal8Bit(std::strerror(ELOOP))
                                           << "state" << QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("a folder") << Placing([](const QString &path, const QString &) { return QDir().mkdir(path); })
                                  << os::UserFileState::Unreadable << "a folder is in its place"
                                  << "state"
                                  << "a folder is in its place";
        // An ordinary open for reading waits until somebody opens the pipe for writing, which
        // nobody does here; the reader has to find out without waiting.
        QTest::newRow("a pipe") << Placing([](const QString &path, const QString &) {
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        }) << os::UserFileState::Unreadable
                                << "a pipe is in its place"
                                << "state"
                                << "a pipe is in its place";
        // The system refuses to open a socket as a file with an error that does not say what is
        // there, yet the message must name it.
        QTest::newRow("a socket") << Placing([](const QString &path, const QString &) { return makeSocket(path); })
                                  << os::UserFileState::Unreadable << "a socket is in its place"
                                  << "state"
                                  << "a socket is in its place";
        QTest::newRow("a device") << Placing(
            [](const QString &path, const QString &) { return link("/dev/null", path); })
                                  << os::UserFileState::Unreadable << "a device is in its place"
                                  << "/dev/null"
                                  << "it is a link to /dev/null, which is not a file";
        // Without a terminal of its own, the program meets a device that cannot be opened.
        QTest::newRow("the terminal") << Placing(
            [](const QString &path, const QString &) { return link("/dev/tty", path); })
                                      << os::UserFileState::Unreadable << "a device is in its place"
                                      << "/dev/tty"
                                      << "it is a link to /dev/tty, which is not a file";
    }

private slots:
    // Whatever is in a file's place, the opening comes back at once, and only a regular file is read.
    void onlyARegularFileIsOpened_data() { placings(); }
    // Asks twice about the same path, through readUserFile and through openUserFile, and wants the
    // same state and the same message from both.
    void onlyARegularFileIsOpened()
    {
        QFETCH(Placing, place);
        QFETCH(os::UserFileState, state);
        QFETCH(QString, unreadable);
        const QTemporaryDir folder;
        const QString path = folder.filePath("state");
        QVERIFY(place(path, folder.path()));

        // Started after the row's set-up, so that only the reading and the opening are timed.
        QElapsedTimer clock;
        clock.start();
        const os::UserFileContents contents = os::readUserFile(path);
        QCOMPARE(contents.state, state);
        // With the folder /tmp/x, "%1/gone" becomes "/tmp/x/gone"; a message without "%1" is
        // compared as it stands.
        QCOMPARE(contents.unreadable, QString(unreadable).replace("%1", folder.path()));
        QCOMPARE(contents.bytes, state == os::UserFileState::Opened ? Held : QByteArray());
        // The identity is there exactly when the file was opened.
        QCOMPARE(contents.identity.isEmpty(), state != os::UserFileState::Opened);

        QFile file;
        QString why;
        QCOMPARE(os::openUserFile(file, path, &why), state);
        QCOMPARE(why, contents.unreadable);
        QCOMPARE(file.isOpen(), state == os::UserFileState::Opened);
        if (file.isOpen()) {
            // Open as a plain descriptor: reading waits for data as ever, and a started program does not inherit it.
            QVERIFY(!(::fcntl(file.handle(), F_GETFL) & O_NONBLOCK));
            QVERIFY(::fcntl(file.handle(), F_GETFD) & FD_CLOEXEC);
            QCOMPARE(file.readAll(), Held);
        }
        // An opening that waited for good would never get here; the limit catches one that gives
        // up only after a long wait.
        QVERIFY(clock.elapsed() < 5000);
    }

    // A link that another user left in a folder that every user may write, as the temporary folder, leads where that
    // user chose: a writer does not follow it, as it follows the user's own link there.
    void aStrangersLinkInASharedFolderIsNotFollowed()
    {
        const QTemporaryDir folder;
        const QString shared = folder.filePath("shared");
        const QString essay = folder.filePath("essay.txt");
        QVERIFY(QDir().mkdir(shared));
        // Mode 01777 is that of a usual /tmp: everyone may write, and the sticky bit is set. It is
        // set by chmod because the umask would take bits from a mode given at creation.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        test::writeFile(essay, "words");
        const QString link = shared + "/report.docx";
        QVERIFY(QFile::link(essay, link));
        // The link still belongs to the user who runs the test, so it is followed even in the
        // shared folder.
        const os::WriteTarget own = os::writeTargetOf(link);
        QVERIFY(own && own.throughLink);
        QCOMPARE(own.path, essay);

        constexpr uid_t Nobody = 65534;
        // lchown changes the owner of the link itself, where chown would change the essay's.
        // Giving a file away takes privileges, so an ordinary user's run is skipped from here,
        // with the first half already checked.
        if (::lchown(QFile::encodeName(link).constData(), Nobody, Nobody) != 0)
            QSKIP("No link of another user's can be made here");
        const os::WriteTarget strangers = os::writeTargetOf(link);
        // The refused target still says that a link was met, so a caller can tell this case apart.
        QVERIFY(!strangers && strangers.throughLink);
        QCOMPARE(strangers.refusal,
                 "it is a link that another user left in " + shared + ", which every user may write");
        // In a folder that only its owner writes, the owner has let the link be there.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
        // The same link of the same stranger: only the folder's mode has changed, and that alone
        // decides.
        QCOMPARE(os::writeTargetOf(link).path, essay);
    }

    void aFileItsModeClosesIsUnreadable()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("state");
        test::writeFile(path, "held");
        // No permission at all, mode 000, not even for the owner.
        QVERIFY(QFile::setPermissions(path, {}));
        // A process with root's powers reads a file whatever its mode, so the expected failure can
        // be asked for only where modes hold.
        const test::FileModesHeld modes;
        if (!modes.holds())
            QSKIP("The files' modes cannot be made to hold here");
        const os::UserFileContents contents = os::readUserFile(path);
        QCOMPARE(contents.state, os::UserFileState::Unreadable);
        QCOMPARE(contents.unreadable, QString::fromLocal8Bit(std::strerror(EACCES)));
    }

    // A writer learns which file it replaces: a link stays a link, and what is not a regular file stays as it is.
    void aWriterReplacesOnlyAFile_data() { placings(); }
    // Tries the write for real after asking for the target, so that the answer of writeTargetOf
    // and the behaviour of commitSaveFile are held to each other.
    void aWriterReplacesOnlyAFile()
    {
        QFETCH(Placing, place);
        QFETCH(QString, writtenAt);
        QFETCH(QString, refusal);
        const QTemporaryDir folder;
        const QString path = folder.filePath("state");
        QVERIFY(place(path, folder.path()));
        const QFileInfo before(path);
        // Read now because QFileInfo looks things up only when asked and then keeps them; after
        // the write it would be too late.
        const bool wasLink = before.isSymLink();
        const QString linkedTo = before.symLinkTarget();

        const os::WriteTarget target = os::writeTargetOf(path);
        QCOMPARE(target.refusal, QString(refusal).replace("%1", folder.path()));
        // A relative "kept/state" is joined to the folder, while "/dev/null" is absolute and stays
        // as it is.
        QCOMPARE(target.path, QDir(folder.path()).absoluteFilePath(writtenAt));
        QCOMPARE(target.throughLink, wasLink);

        // Not into the system's own folders.
        QSaveFile file(path);
        // The save file gets the path itself, not the target, so the commit has to deal with the
        // link. Where it does not open at all, the checks below still run.
        if (!writtenAt.startsWith('/') && file.open(QIODevice::WriteOnly)) {
            file.write("new");
            // Has to be announced before the commit. It also makes the warning compulsory: QtTest
            // fails a test in which an announced message does not come.
            if (!target)
                QTest::ignoreMessage(QtWarningMsg,
                                     qPrintable(QString("%1 is not written: %2").arg(path, target.refusal)));
            QCOMPARE(os::commitSaveFile(file), bool(target));
        }
        // A new QFileInfo each time, as the earlier one would answer from what it has kept.
        QCOMPARE(QFileInfo(path).isSymLink(), wasLink);
        QCOMPARE(QFileInfo(path).symLinkTarget(), linkedTo);
        if (target && !writtenAt.startsWith('/'))
            QCOMPARE(test::readFile(target.path), "new");
        else if (writtenAt == "gone")
            QVERIFY(!QFileInfo::exists(target.path));
    }

    // A link that climbs out of its folder with ".." climbs from where the folder really is, as the system follows it:
    // reached through a link to that folder, a file of the same name beside the link to the folder is not the one
    // that the writer replaces.
    void aLinkThatClimbsIsFollowedAsTheSystemFollowsIt()
    {
        const QTemporaryDir folder;
        // The temporary folder may itself be reached through a link; the target is compared with
        // fully resolved paths.
        const QString root = QFileInfo(folder.path()).canonicalFilePath();
        QVERIFY(QDir().mkpath(root + "/real/settings") && QDir().mkpath(root + "/real/kept"));
        test::writeFile(root + "/real/kept/state", "held");
        // From root/settings/state the system goes to root/real/settings, climbs to root/real and
        // arrives at root/real/kept/state. Working on the text of the path alone would give
        // root/kept/state, the decoy written below.
        QVERIFY(QFile::link("../kept/state", root + "/real/settings/state"));
        QVERIFY(QFile::link(root + "/real/settings", root + "/settings"));
        QVERIFY(QDir().mkpath(root + "/kept"));
        test::writeFile(root + "/kept/state", "another's");

        const QString path = root + "/settings/state";
        QCOMPARE(os::readUserFile(path).bytes, "held");
        const os::WriteTarget target = os::writeTargetOf(path);
        QCOMPARE(target.refusal, QString());
        QVERIFY(target.throughLink);
        QCOMPARE(target.path, root + "/real/kept/state");
        // Opened on the resolved target, which is a regular file and no link, so the commit goes
        // through.
        QSaveFile file(target.path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("new") == 3 && os::commitSaveFile(file));
        QCOMPARE(test::readFile(root + "/real/kept/state"), "new");
        QCOMPARE(test::readFile(root + "/kept/state"), "another's");

        // The toolkit, given the link, would follow it by its path.
        QSaveFile byPath(path);
        QVERIFY(byPath.open(QIODevice::WriteOnly) && byPath.write("newer") == 5);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("state is not written: it is a link to"));
        // The refused commit leaves both files alone: the true target keeps "new" from the first
        // save, and never gets "newer".
        QVERIFY(!os::commitSaveFile(byPath));
        QCOMPARE(test::readFile(root + "/real/kept/state"), "new");
        QCOMPARE(test::readFile(root + "/kept/state"), "another's");
        QVERIFY(QFileInfo(path).isSymLink());
    }
};

DROV_TEST_MAIN(TestUserFile)
#include "tst_userfile.moc"
