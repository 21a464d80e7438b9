#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>

namespace {

// Counted from the moment the document's text or the window's title shows, over the seconds in which a first start
// finishes its work.
constexpr int KeyMomentsMs[] = {500, 1000, 1500, 2000, 2500, 3000};
constexpr char Text[] = "text";

QProcessEnvironment environmentOf(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    return environment;
}

QString runOn(const QString &display, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environmentOf(display));
    process.start(program, arguments);
    process.waitForFinished(test::Patience);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// A new X server whose window manager leaves the first request to show a window unanswered until something else
/// reaches it, as Openbox does in the first moments after it has started. The screen is not this process's.
class DrowsyScreen
{
public:
    DrowsyScreen()
    {
        m_server.start(
            "Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1200x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"});
        if (QTest::qWaitFor([this] { return m_server.canReadLine(); }, test::Patience))
            m_display = ':' + QString::fromLatin1(m_server.readLine()).trimmed();
    }

    ~DrowsyScreen()
    {
        m_windowManager.reset();
        ::kill(pid_t(m_server.processId()), SIGKILL);
        m_server.waitForFinished(test::Patience);
    }
    Q_DISABLE_COPY_MOVE(DrowsyScreen)

    QString display() const { return m_display; }

    [[nodiscard]] bool startWindowManager()
    {
        m_windowManager = std::make_unique<test::Peer>("peer_drowsywindowmanager", QStringList(m_display));
        return !m_display.isEmpty() && m_windowManager->nextLine() == "ready";
    }

    [[nodiscard]] bool awaitTitle(const QString &title) const
    {
        const QString pattern = QRegularExpression::escape(title);
        return QTest::qWaitFor(
            [&] {
                return !runOn(m_display, "xdotool", {"search", "--name", pattern}).isEmpty();
            },
            test::Patience);
    }

    void type(const QString &text) const { runOn(m_display, "xdotool", {"type", "--", text}); }
    void pressKeys(const QString &keys) const { runOn(m_display, "xdotool", {"key", keys}); }

private:
    QProcess m_server;
    std::unique_ptr<test::Peer> m_windowManager;
    QString m_display;
};

// Each moment types a key of its own, so that the text tells which ones were lost.
template <typename Typing>
QString typeAtMoments(Typing type)
{
    QElapsedTimer shown;
    shown.start();
    QString typed;
    for (const int moment : KeyMomentsMs) {
        QTest::qWait(int(qMax<qint64>(0, moment - shown.elapsed())));
        const QString key = QString::number(typed.size() + 1);
        type(key);
        typed += key;
    }
    return typed;
}

} // namespace

/// The first start of the suite on a new screen, with a window manager that has just come up and a new user's
/// folders. The suite's first start on the process's own screen happens once, so that screen serves one test only.
class TestFirstStartKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedOnceTheTextShowsReachTheDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QPlainTextEdit", Text)); }, test::Patience));

        const QString typed = typeAtMoments(&test::SuiteRun::type);
        QVERIFY2(run.awaitEditing(typed + Text), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }

    // Keys typed before the window is on screen go to whatever holds the keyboard, and the first of them is what
    // wakes such a window manager. Its screen is not this process's, so the keys are counted as a user would: by
    // saving the document and reading the file.
    void keysReachTheDocumentWhenTheWindowManagerIsSlowToShowTheWindow()
    {
        // The suite goes before its screen does.
        DrowsyScreen screen;
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, Text);
        QVERIFY(screen.startWindowManager());
        run.environment().insert("DISPLAY", screen.display());
        run.launch({"a.docx"});
        QVERIFY(screen.awaitTitle("a.docx"));

        const QString typed = typeAtMoments([&](const QString &key) { screen.type(key); });
        screen.pressKeys("ctrl+s");
        const auto content = [&] { return QString::fromUtf8(test::readFile(document)); };
        QVERIFY2(QTest::qWaitFor([&] { return content() == typed + Text; }, test::Patience),
                 qPrintable("The document was saved as \"" + content() + '"'));
    }
};

DROV_GUI_TEST_MAIN(TestFirstStartKeys)
#include "tst_firststartkeys.moc"
