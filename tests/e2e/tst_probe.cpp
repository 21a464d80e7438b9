// The plug-in through which the end-to-end tests see what the programs show.

#include "os/programs.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalSocket>
#include <QPluginLoader>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// What a killed program leaves: a socket file that nobody listens on.
bool leaveDeadSocket(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= int(sizeof(address.sun_path)))
        return false;
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    close(descriptor);
    return bound && QFileInfo(path).exists();
}

/// The probe loaded into this program, answering on a socket of its own folder.
struct LoadedProbe
{
    QTemporaryDir folder;
    QPluginLoader loader{os::libraryPath("probe")};
    std::unique_ptr<QObject> probe;

    LoadedProbe()
    {
        qputenv("DROV_PROBE_DIR", QFile::encodeName(folder.path()));
        if (auto *plugin = qobject_cast<QGenericPlugin *>(loader.instance()))
            probe.reset(plugin->create("probe", {}));
    }

    QString path() const { return folder.filePath(QString::number(QCoreApplication::applicationPid())); }

    /// What the probe says of the widget that shows the text, as a test sees it.
    test::Seen seen(const QString &text) const
    {
        QLocalSocket socket;
        socket.connectToServer(path());
        if (!QTest::qWaitFor([&] { return socket.canReadLine(); }, test::Patience))
            return {};
        for (const QJsonValue &entry : QJsonDocument::fromJson(socket.readLine()).array()) {
            if (entry["text"] == text)
                return {QCoreApplication::applicationPid(), {}, text, {}, entry.toObject()};
        }
        return {};
    }
};

} // namespace

class TestProbe : public QObject
{
    Q_OBJECT

private slots:
    void answersInPlaceOfAKilledProgramWithTheSameId()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QString::number(QCoreApplication::applicationPid()));
        QVERIFY(leaveDeadSocket(path));
        qputenv("DROV_PROBE_DIR", QFile::encodeName(folder.path()));

        QPluginLoader loader(os::libraryPath("probe"));
        auto *plugin = qobject_cast<QGenericPlugin *>(loader.instance());
        QVERIFY2(plugin, qPrintable(loader.errorString()));
        const std::unique_ptr<QObject> probe(plugin->create("probe", {}));
        QLabel label("shown by the living program");
        label.show();

        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(QTest::qWaitFor([&] { return socket.canReadLine(); }, test::Patience));
        QVERIFY(socket.readLine().contains("shown by the living program"));
    }

    // A program that is kept from its event loop for a while still shows what it showed, and a look waits for its
    // answer; of one that has gone, a look sees nothing at once.
    void aLookWaitsForABusyProgramButNotForAGoneOne()
    {
        test::SuiteRun run;
        run.setLauncher(QDir(QCoreApplication::applicationDirPath()).filePath("peer_busywidget"));
        QProcess &peer = run.launch();
        QVERIFY(run.await("QLabel", "busy"));

        // Longer than a look once waited before it took the silence for nothing shown.
        constexpr int BusyMs = 6000;
        peer.write(QByteArray("block ") + QByteArray::number(BusyMs) + '\n');
        QVERIFY(QTest::qWaitFor([&] { return peer.canReadLine(); }, test::Patience));
        QCOMPARE(peer.readLine(), QByteArray("blocking\n"));
        QElapsedTimer looked;
        looked.start();
        QCOMPARE(run.findAll("QLabel").size(), 1);
        QVERIFY2(looked.elapsed() > BusyMs / 2, qPrintable(QString::number(looked.elapsed())));

        // What a killed program leaves behind is its socket.
        peer.kill();
        QVERIFY(peer.waitForFinished(test::Patience));
        looked.restart();
        QVERIFY(run.findAll("QLabel").isEmpty());
        QVERIFY2(looked.elapsed() < 1000, qPrintable(QString::number(looked.elapsed())));
    }

    // A busy machine may keep a program from running for longer than a widget stays put between two steps of its
    // slide. Until the program has run its frames again, the widget is on its way.
    void aSlideHeldUpByABusyMachineIsNotSettled()
    {
        const LoadedProbe loaded;
        QVERIFY2(loaded.probe, qPrintable(loaded.loader.errorString()));
        QLabel label("sliding");
        label.setWindowFlags(Qt::FramelessWindowHint);
        label.move(100, 100);
        label.show();
        E2E_VERIFY(test::hasSettled(loaded.seen("sliding")));

        const QPoint start = label.pos(), end(100, 500);
        QPropertyAnimation slide(&label, "pos");
        slide.setEndValue(end);
        slide.setDuration(2000);
        slide.start();
        QVERIFY(QTest::qWaitFor([&] { return label.pos().y() > start.y() + 10; }, test::Patience));
        QThread::msleep(300);
        QVERIFY(!test::hasSettled(loaded.seen("sliding")));
        QCOMPARE(slide.state(), QAbstractAnimation::Running);

        E2E_VERIFY(test::hasSettled(loaded.seen("sliding")));
        QCOMPARE(label.pos(), end);
    }

    // A tab that slides into its bar grows inside the bar's strip of tabs, which keeps its least width until the tab
    // outgrows it and only then pushes the button beside the strip along. The button is on its way as long as anything
    // beside it moves.
    void aWidgetBesideOneThatGrowsIsNotSettled()
    {
        const LoadedProbe loaded;
        QVERIFY2(loaded.probe, qPrintable(loaded.loader.errorString()));
        QWidget bar;
        bar.setWindowFlags(Qt::FramelessWindowHint);
        auto *strip = new QWidget(&bar);
        strip->setFixedSize(200, 40);
        auto *tab = new QLabel("tab", strip);
        auto *layout = new QHBoxLayout(&bar);
        layout->addWidget(strip);
        layout->addWidget(new QLabel("beside", &bar));
        layout->addStretch();
        bar.resize(600, 60);
        bar.show();
        E2E_VERIFY(test::hasSettled(loaded.seen("beside")));

        QPropertyAnimation growth(tab, "size");
        growth.setStartValue(QSize(0, 40));
        growth.setEndValue(QSize(180, 40));
        growth.setDuration(1000);
        growth.start();
        QVERIFY(QTest::qWaitFor([&] { return tab->width() > 20; }, test::Patience));
        QVERIFY(!test::hasSettled(loaded.seen("beside")));
        QCOMPARE(growth.state(), QAbstractAnimation::Running);

        E2E_VERIFY(test::hasSettled(loaded.seen("beside")));
        QCOMPARE(tab->width(), 180);
    }
};

DROV_GUI_TEST_MAIN(TestProbe)
#include "tst_probe.moc"
