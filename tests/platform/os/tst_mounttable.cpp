#include "os/mounttable.h"
#include "support/testmain.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readMounts()
{
    QFile file("/proc/self/mounts");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum ChildResult { Seen = 0, NoNamespace = 2, NotSeen = 3 };

// In a mount namespace of its own, a mount appears in the table that was read before it.
[[noreturn]] void mountAndLook(const QByteArray &folder)
{
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        _exit(NoNamespace);
    const bool before = os::mountTable().contains(' ' + folder + ' ');
    if (mount("bench", folder.constData(), "tmpfs", 0, nullptr) != 0)
        _exit(NoNamespace);
    const bool after = os::mountTable().contains(' ' + folder + ' ');
    _exit(!before && after ? Seen : NotSeen);
}

} // namespace

class TestMountTable : public QObject
{
    Q_OBJECT

private slots:
    // First, because the table that the child reads must be the one of its own namespace: a descriptor opened
    // before would show the parent's.
    void followsAMount()
    {
        QTemporaryDir folder;
        const pid_t child = fork();
        if (child == 0)
            mountAndLook(QFile::encodeName(folder.path()));
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == NoNamespace)
            QSKIP("This system gives no mount namespace to a user");
        QCOMPARE(WEXITSTATUS(status), int(Seen));
    }

    void givesTheKernelsTable()
    {
        QCOMPARE(os::mountTable(), readMounts());
        QCOMPARE(os::mountTable(), readMounts());
    }
};

DROV_TEST_MAIN(TestMountTable)
#include "tst_mounttable.moc"
