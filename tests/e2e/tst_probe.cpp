// The plug-in through which the end-to-end tests see what the programs show.

#include "os/programs.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QGenericPlugin>
#include <QLabel>
#include <QLocalSocket>
#include <QPluginLoader>
#include <QTemporaryDir>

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
};

DROV_GUI_TEST_MAIN(TestProbe)
#include "tst_probe.moc"
