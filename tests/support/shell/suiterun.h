#pragma once

#include "os/programs.h"
#include "support/peer.h"
#include "support/sandbox.h"

#include <QHash>
#include <QJsonObject>
#include <QRect>
#include <QtTest>

#include <memory>
#include <vector>

/// Waits until what the suite's programs show is as expected, and judges by the look that found it so. What another
/// process shows can pass through the expected state on its way elsewhere (a tab's title while its page loads): a
/// second look would judge by a later moment than the one the wait found, so none is taken. What must still hold
/// later is checked again where the test says so.
#define E2E_VERIFY(condition)                                                                                          \
    QVERIFY2(QTest::qWaitFor([&] { return bool(condition); }, test::Patience), "'" #condition "' did not come true")
#define E2E_COMPARE(actual, expected)                                                                                  \
    do {                                                                                                               \
        auto e2eSeen = (actual);                                                                                       \
        if (!(e2eSeen == (expected)))                                                                                  \
            static_cast<void>(QTest::qWaitFor([&] { return (e2eSeen = (actual)) == (expected); }, test::Patience));    \
        if (!QTest::qCompare(e2eSeen, expected, #actual, #expected, __FILE__, __LINE__))                               \
            return;                                                                                                    \
    } while (false)

namespace test {

class InstallationCopy;

/// A visible widget, menu item ("MenuItem") or list row ("Row") of one of the suite's programs.
struct Seen
{
    qint64 pid = 0;
    QStringList classes;
    /// Without the mnemonic's ampersand.
    QString text;
    QRect rect;
    QJsonObject details;

    explicit operator bool() const { return pid != 0; }
    /// "checked", "locked", "enabled", "focused", "active", "readOnly" or "subPageDirty"; or "cut": a label too small
    /// for its text, or a button for its text and icon.
    bool is(const char *flag) const { return details[flag].toBool(); }
    quint32 window() const { return quint32(details["window"].toDouble()); }
};

/// Whether the program says that the widget has stood where it is for some frames of its event loop, as long as none of
/// its animations takes between two steps. Of menu items, rows and widgets in a foreign window it cannot tell; they are
/// seen twice.
bool hasSettled(const Seen &seen);

/// Stops a process as a hang in its own code leaves it, and as the shell suspends a document's process: never while it
/// holds the display to itself, which would stop every other program on the screen with it. False when there is no
/// such process, or it does not stop.
[[nodiscard]] bool stopProcess(qint64 pid);

/// The real programs in a new user's folders, for tests in tests/e2e. It sees their widgets through a Qt plug-in and
/// drives them with real input. When it ends it kills what is left, and fails the test for any forbidden warning.
class SuiteRun
{
public:
    /// \a plugins are further generic Qt plug-ins, built from tests/e2e/module_<name>.cpp.
    explicit SuiteRun(const QStringList &plugins = {});
    ~SuiteRun();

    /// A path in the user's home folder, which is also where launches start.
    QString path(const QString &name = {}) const;

    /// What later launches start with; a test may change it.
    QProcessEnvironment &environment() { return m_environment; }

    /// Later launches' desktop opener only notes each address that it is given, a line each, in the home's "opened".
    void recordOpenedAddresses();
    /// Puts an `xdg-open` of its own first on the run's PATH, which adds each address it is given to the home's
    /// `toolkit-opened`: the toolkit's own way to the desktop, which the suite's opener stands in front of.
    void recordToolkitOpenedAddresses();

    /// Later launches load the generic Qt plug-in \a plugin too, as those that the run was made with.
    void addPlugin(const QString &plugin);

    /// Later launches start this program in place of the launcher of the build.
    void setLauncher(const QString &program) { m_launcher = program; }

    /// Later launches run from a copy of the installation that lacks one file, such as "modules/libzstartpage.so".
    void uninstall(const QString &fileName);
    /// Later launches run from a copy of the installation whose \a program stops itself as it starts when its
    /// arguments include \a argument, such as "--app=slyd" (see InstallationCopy::holdAtStart()).
    void holdAtStart(os::Program program, const QString &argument = {});

    /// Runs the launcher. It lives as long as this object.
    QProcess &launch(const QStringList &arguments = {}, const QString &workingFolder = {});
    /// Launches and waits for a main window that has the keyboard; null when none comes.
    QProcess *start(const QStringList &arguments = {});
    /// The exit code; -1 when the process could not be started, crashed or is still running.
    static int awaitExit(QProcess &process);
    /// The live programs, or those of them with an argument such as "--app=calq". One that is ending counts until it
    /// has closed its files, its channels and marks among them, though it no longer shows its environment by then.
    QList<qint64> processes(const QString &argument = {}) const;
    /// What all of them have written to their standard error.
    QString errorOutput() const;
    /// The live programs, the managed windows front first, and which of them is active, for a failure to show.
    QString describeScreen() const;

    /// What is visible now, left to right. \a kind is a class, a base class or an object name.
    QList<Seen> findAll(const QString &kind) const;
    Seen find(const QString &kind, const QString &text = {}) const;
    /// Waits until it is there and has stopped moving.
    Seen await(const QString &kind, const QString &text = {}) const;
    /// False when it does not appear.
    [[nodiscard]] bool click(const QString &kind, const QString &text = {},
                             Qt::MouseButton button = Qt::LeftButton) const;
    static void type(const QString &text);

    /// Waits until the editor on screen holds this text and has the keyboard.
    [[nodiscard]] bool awaitEditing(const QString &text) const;
    /// Gives the file dialog that is coming the file \a name of the home folder, and waits until it has closed.
    [[nodiscard]] bool chooseFile(const QString &name) const;

    /// The titles of the tabs behind the start tab, in screen order.
    QStringList tabs() const;
    /// The tabs' titles in alphabetical order, for runs in which the order of arrival is not fixed.
    QStringList sortedTabs() const;
    /// The titles of the pinned tabs, in screen order.
    QStringList lockedTabs() const;
    QString currentTab() const;
    /// Goes to the tab of \a title unless it is the current one, judging by one look at the tabs, or does nothing
    /// when none has that title or it still moves: a page that loads renames its tab, so a title that one look found
    /// may be gone by the next.
    void showTab(const QString &title) const;
    /// The tab of \a title where a click reaches it: one that the bar has scrolled away is first brought into view
    /// with the wheel; none when there is no such tab or it cannot be brought into view.
    Seen tabInView(const QString &title) const;

    /// Keeps a picture of the main window's part of the screen.
    void savePicture(const QString &name) const;

private:
    QList<Seen> probe(qint64 pid) const;
    void keepLogs() const;
    InstallationCopy &installation();

    const Sandbox m_sandbox;
    QString m_launcher;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_launches;
    std::unique_ptr<InstallationCopy> m_installation;
    /// The programs that the last look at the processes found, with their arguments.
    mutable QHash<qint64, QStringList> m_programs;
};

} // namespace test
