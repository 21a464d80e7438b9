// Real launches, against a real instance or against this test standing in for one on the command channel.

#include "os/namedmutex.h"
#include "os/programs.h"
#include "startup/core/channelformat.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/testmain.h"
#include "util/system/zdrovsharedmemory.h"

#include <deque>

namespace {

struct Launch : test::Peer
{
    explicit Launch(const QStringList &arguments = {})
        : Peer(os::programName(os::Program::Launcher), arguments)
    {
    }

    bool hasEnded() const { return state() == NotRunning; }
    QStringList windows() const
    {
        return test::xdotool({"search", "--onlyvisible", "--pid", QString::number(processId())})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    bool isActive() const { return windows().contains(test::xdotool({"getactivewindow"})); }
};

struct StandIn : ZDrovSharedMemory
{
    /// An instance of an earlier build may have made a smaller block.
    explicit StandIn(int size = Channel::Capacity)
        : ZDrovSharedMemory("ardooffice_starup_object")
    {
        create(size);
    }

    /// The items that have come, if any.
    QList<QStringList> take()
    {
        const QString text = takeContent();
        return text.isEmpty() ? QList<QStringList>() : QList<QStringList>{Channel::decodeText(text)};
    }

    /// Takes what comes until all the launches have ended; one list of items for each read.
    QList<QStringList> serve(const std::deque<Launch> &launches)
    {
        QList<QStringList> reads;
        const auto done = [&] {
            reads += take();
            return std::all_of(launches.begin(), launches.end(), std::mem_fn(&Launch::hasEnded));
        };
        return QTest::qWaitFor(done, test::Patience) ? reads : QList<QStringList>();
    }
};

int ended(const std::deque<Launch> &launches)
{
    return int(std::count_if(launches.begin(), launches.end(), std::mem_fn(&Launch::hasEnded)));
}

QStringList addresses(const QString &name, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("https://h/%1/%2/%3").arg(name, QString(80, u'x')).arg(i);
    return list;
}

} // namespace

class HandOverTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_sandbox.emplace(); }
    void cleanup() { m_sandbox.reset(); }

    void command_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("items");
        const auto row = [](const char *name, const QStringList &arguments, const QStringList &items) {
            QTest::newRow(name) << arguments << items;
        };
        const QString here = QDir::currentPath() + u'/';
        const QString existing = QDir::current().relativeFilePath(QCoreApplication::applicationFilePath());
        row("plain", {}, {":showtofront"});
        row("files", {"/calq", "a", "/smartdispatch_final=X"},
            {":calqopen", ":showtofront", "oa", ":smartdispatchfinal", "X"});
        row("separators", {"a|:appaction|b", "100%7C%25", "ms-word:ofe|u|https://h/a"},
            {":showtofront", "oa|:appaction|b", "o100%7C%25", "mms-word:ofe|u|https://h/a"});
        row("only paths of files are made absolute",
            {"defaultsavelocation", "x://y", "/h", existing, "b", "/extcmd=x", existing},
            {":showtofront", "odefaultsavelocation", "ox://y", "h" + here + existing, "hb", "ex&" + here + existing});
        row("empty source", {"/msgcenter=", "/drovdockmsg=m"}, {":openmsgcenter", "index", "", ":drovdockmsg", "m"});
        row("skin centre", {"/skincenter=p", "/from=s"}, {":openskincenter", "p", "s"});
        row("a server name always goes over", {"/n", "startup_ipc=x"}, {":showtofront", "startup_ipc=x"});
        const QString longLink = "https://h/?q=" + QString(10'000, u'|');
        row("a long link goes whole", {longLink, "b"}, {":showtofront", "o" + longLink, "ob"});
    }

    void command()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, items);
        StandIn instance;
        std::deque<Launch> launches;
        launches.emplace_back(arguments);
        QCOMPARE(instance.serve(launches), QList<QStringList>{items});
        QCOMPARE(launches.front().exitCode(), 0);
    }

    void longCommandsOfSeveralLaunchesArriveWhole()
    {
        const QStringList names{"a", "b", "c", "d"};
        // A block as small as an earlier build made it takes each request in several commands.
        StandIn instance(4096);
        std::deque<Launch> launches;
        for (const QString &name : names)
            launches.emplace_back(addresses(name, 100) << "/smartdispatch_final=" + name);

        QMap<QString, QStringList> received;
        for (QStringList items : instance.serve(launches)) {
            while (!items.isEmpty()) {
                QCOMPARE(items.takeFirst(), ":showtofront");
                const int marker = items.indexOf(":smartdispatchfinal");
                QVERIFY(marker > 0);
                received[items.value(marker + 1)] += items.mid(0, marker);
                items = items.mid(marker + 2);
            }
        }
        for (const QString &name : names)
            QCOMPARE(received[name], addresses(name, 100).replaceInStrings("https:", "ohttps:"));
    }

    void becomesAnInstanceItself_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("leftInChannel");
        QTest::newRow("asked to") << QStringList{"/n"} << "";
        QTest::newRow("instance hangs") << QStringList{"https://h/a|b%"} << ":showtofront";
    }

    void becomesAnInstanceItself()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, leftInChannel);
        StandIn hungInstance;
        const Launch launch(arguments);
        EVENTUALLY(!launch.windows().isEmpty() && shellLog().contains("onMemoryModify"));
        // The new instance reads the channel, and must not find the entries that it runs itself.
        const auto read = [this] { return QRegularExpression("readMemory:(.*)").match(shellLog()).captured(1); };
        BECOMES(read(), leftInChannel);
    }

    // What cannot pass stays out, with a message, and never makes a second instance; the rest goes over.
    void aRequestTooLongForTheChannelIsRefusedWithAMessage_data()
    {
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("items");
        const QString longLink = "https://h/" + QString(5000, u'x');
        const QString huge(130'000, u'%');
        QTest::newRow("an entry longer than a small block")
            << 4096 << QStringList{longLink, "https://h/b"} << QStringList{":showtofront", "ohttps://h/b"};
        QTest::newRow("only entries that cannot pass") << 4096 << QStringList{longLink} << QStringList();
        QTest::newRow("markers that fill the block")
            << Channel::Capacity << QStringList{"/drovdockmsg=" + huge, "/smartdispatch_final=" + huge, "https://h/b"}
            << QStringList();
    }

    void aRequestTooLongForTheChannelIsRefusedWithAMessage()
    {
        QFETCH(int, blockSize);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, items);
        StandIn instance(blockSize);
        std::deque<Launch> launches;
        launches.emplace_back(arguments);
        Launch &launch = launches.front();
        QList<QStringList> reads;
        const auto box = [&] {
            reads += instance.take();
            return launch.windows().size() == 1
                   && shellLog().contains("The request is too long to be passed to the running ");
        };
        const auto seen = [&] {
            return QString("ended: %1 %2 %3, log: %4")
                .arg(launch.hasEnded())
                .arg(launch.exitStatus())
                .arg(launch.exitCode())
                .arg(shellLog().right(3000));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(box(), qPrintable(seen()), test::Patience);
        // The box may not take keys yet when it first shows.
        const auto dismissed = [&] {
            reads += instance.take();
            if (const QStringList windows = launch.hasEnded() ? QStringList() : launch.windows(); !windows.isEmpty()) {
                test::xdotool({"key", "--window", windows.constFirst(), "Return"});
                // xdotool presses through the server while the box has the focus, but sends the release to the box
                // alone once the press has closed it: the server would then hold the key down and repeat it into the
                // next launch's box, which would close before anyone saw it.
                test::xdotool({"keyup", "Return"});
            }
            return launch.hasEnded();
        };
        EVENTUALLY(dismissed());

        reads += instance.take();
        QCOMPARE(reads, items.isEmpty() ? QList<QStringList>() : QList<QStringList>{items});
        QCOMPARE(launch.exitCode(), 1);
        QVERIFY(!shellLog().contains("startCheckMsgTimer"));
    }

    void prestartLaunchEndsWithoutAWord()
    {
        StandIn instance;
        QCOMPARE(Launch({"/prestart-type=1"}).awaitExit(), 0);
        QCOMPARE(instance.readContent(), QString());
    }

    void secondLaunchBringsTheFirstWindowToTheFront()
    {
        const Launch first;
        EVENTUALLY(first.isActive());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, test::Patience));

        QCOMPARE(Launch().awaitExit(), 0);
        EVENTUALLY(first.isActive());
        QCOMPARE(first.windows().size(), 1);
    }

    void tenLaunchesAtOnceEndWithOneInstance()
    {
        std::deque<Launch> launches(10);
        BECOMES(ended(launches), 9);
        for (const Launch &launch : launches) {
            if (launch.hasEnded())
                QVERIFY(launch.exitStatus() == QProcess::NormalExit && launch.exitCode() == 0);
            else
                EVENTUALLY(launch.windows().size() == 1);
        }
        QCOMPARE(shellLog().count("startCheckMsgTimer_memoryKey"), 1);
    }

    // Two launches find that the instance does not read: the channel may be full, so that neither command fits, or a
    // shell that is starting may hold the reader's turn and not read. One of them runs as the next instance, and the
    // other's command reaches it.
    void launchesThatGiveUpTogetherEndWithOneInstance_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("the channel full") << true;
        QTest::newRow("the reader's turn held") << false;
    }

    void launchesThatGiveUpTogetherEndWithOneInstance()
    {
        QFETCH(bool, full);
        StandIn hungInstance;
        if (full) {
            const QString item = ":showtofront|";
            hungInstance.writeContent(item.repeated(Channel::Capacity / item.size()).chopped(1));
            QVERIFY(!hungInstance.appendItem(item, "|"));
        }
        os::NamedMutex turn("ardooffice_starup_object_reader_turn");
        QVERIFY(full || turn.tryLock());

        std::deque<Launch> launches;
        launches.emplace_back(QStringList{"a"});
        launches.emplace_back(QStringList{"b"});
        BECOMES(ended(launches), 1);
        const Launch &shell = launches.front().hasEnded() ? launches.back() : launches.front();
        const Launch &other = launches.front().hasEnded() ? launches.front() : launches.back();
        QCOMPARE(other.exitCode(), 0);
        EVENTUALLY(shellLog().contains(QRegularExpression("readMemory:.*\\|o" + other.arguments().constLast())));
        QCOMPARE(shellLog().count("startCheckMsgTimer_memoryKey"), 1);
        QVERIFY(!shell.hasEnded());
    }

    // A shell that starts lets go of the reader's turn once it has read the channel, and by the time that a launch
    // which waits for room looks again, another one may have written to it. The launch writes its command all the
    // same, and does not start a shell of its own.
    void launchWaitingForRoomWritesOnceTheStartingShellHasRead()
    {
        StandIn startingShell;
        const QString item = ":showtofront|";
        startingShell.writeContent(item.repeated(Channel::Capacity / item.size()).chopped(1));
        os::NamedMutex turn("ardooffice_starup_object_reader_turn");
        QVERIFY(turn.tryLock());

        std::deque<Launch> launches;
        launches.emplace_back(QStringList{"a"});
        // The launch opens the turn as it begins to hand over.
        EVENTUALLY(turn.holderCount() == 2);
        // Past its three seconds of waiting for room, and well within its ten for the holder of the turn.
        QTest::qWait(6'000);
        QVERIFY(!launches.front().hasEnded());
        startingShell.writeContent(":showtofront");
        turn.unlock();
        EVENTUALLY(startingShell.readContent() != ":showtofront");

        const QList<QStringList> reads = startingShell.serve(launches);
        QCOMPARE(launches.front().exitCode(), 0);
        QVERIFY(std::any_of(reads.begin(), reads.end(), [](const QStringList &read) { return read.contains("oa"); }));
        QVERIFY(!shellLog().contains("startCheckMsgTimer_memoryKey"));
    }

    void launchAfterAKillTakesHandOvers()
    {
        Launch killed;
        EVENTUALLY(!killed.windows().isEmpty());
        killed.killHard();

        const Launch next;
        EVENTUALLY(!next.windows().isEmpty());
        QCOMPARE(Launch().awaitExit(), 0);
        EVENTUALLY(shellLog().contains("readMemory::showtofront"));
    }

private:
    QString shellLog() const
    {
        QDirIterator logs(m_sandbox->path(), {os::programName(os::Program::Launcher) + ".log"},
                          QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return logs.hasNext() ? QString::fromUtf8(test::readFile(logs.next())) : QString();
    }

    std::optional<test::Sandbox> m_sandbox;
};

DROV_GUI_TEST_MAIN(HandOverTest)
#include "tst_handover.moc"
