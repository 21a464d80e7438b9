#include "os/paths.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/http.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/origins.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zentrycontrol.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace zrt;

class ConfigurationTest : public QObject
{
    Q_OBJECT

    /// Has \a server listen at a port of this machine where no service of the earlier tests had its pages: the system
    /// hands their ports out again, and the process remembers them.
    [[nodiscard]] static bool listenWhereNoServiceWas(QTcpServer &server)
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (!server.listen(QHostAddress::LocalHost))
                return false;
            if (!origins::isServicePage(QUrl(QString("http://127.0.0.1:%1/").arg(server.serverPort()))))
                return true;
            server.close();
        }
        return false;
    }

private slots:
    void init()
    {
        QFile::remove(zcmc::userFilePath());
        zcmc::reload();
    }

    void userSwitchesOverrideShippedOnes()
    {
        QVERIFY(zcmc::support("startpage"));
        QVERIFY(!zcmc::support("NoSuchSwitch"));
        QCOMPARE(zcmc::value("BrandARDO", "value"), "ARDO");

        test::setSwitches({{"STARTPAGE", false}, {"BrandArdo", QJsonObject{{"support", true}, {"Width", 96}}}});
        QVERIFY(!zcmc::support("StartPage"));
        QVERIFY(zcmc::enable("DrovStartPage"));
        QVERIFY(zcmc::support("BrandArdo"));
        QCOMPARE(zcmc::value("BrandArdo", "value"), "ARDO");

        bool found = false;
        QCOMPARE(zcmc::intValue("BrandArdo", "width", &found), 96);
        QVERIFY(found);
        QCOMPARE(zcmc::intValue("BrandArdo", "height", &found), 0);
        QVERIFY(!found);
        QCOMPARE(configs::getValue("Support/StartPage"), QVariant(false));
        QVERIFY(configs::getValue("Support/NoSuchSwitch").isNull());
    }

    // Names are matched as they match once both are lower-cased, letters beyond ASCII included.
    void namesMatchWithoutCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("found");
        QTest::newRow("as written") << "MixedCase"
                                    << "Width" << true;
        QTest::newRow("upper") << "MIXEDCASE"
                               << "WIDTH" << true;
        QTest::newRow("lower") << "mixedcase"
                               << "width" << true;
        QTest::newRow("alternating") << "mIxEdCaSe"
                                     << "wIdTh" << true;
        QTest::newRow("one letter short") << "MixedCas"
                                          << "Width" << false;
        QTest::newRow("a letter more") << "MixedCases"
                                       << "Width" << false;
        QTest::newRow("another attribute") << "MixedCase"
                                           << "Height" << false;
        QTest::newRow("a digit for a letter") << "Mixed0ase"
                                              << "Width" << false;
        QTest::newRow("Latin-1, upper") << u8"\u00c4RDOMODE" << "support" << true;
        QTest::newRow("Latin-1, lower") << u8"\u00e4rdoMode" << "Support" << true;
        QTest::newRow("Latin-1 without its mark") << "ArdoMode"
                                                  << "support" << false;
        QTest::newRow("the Kelvin sign, written in ASCII") << "kELVIN"
                                                           << "support" << true;
        QTest::newRow("the Kelvin sign as written") << u8"\u212aelvin" << "support" << true;
        QTest::newRow("sigma, upper") << u8"\u03a3igma" << "support" << true;
        QTest::newRow("sigma, final form") << u8"\u03c2igma" << "support" << false;
        QTest::newRow("dotted capital I, as written") << u8"\u0130stanbul" << "support" << true;
        QTest::newRow("dotted capital I, as it lowers") << u8"i\u0307STANBUL" << "support" << true;
        QTest::newRow("dotted capital I, plain i") << "istanbul"
                                                   << "support" << false;
        QTest::newRow("sharp s, upper") << u8"STRA\u00dfE" << "support" << true;
        QTest::newRow("sharp s as two letters") << "STRASSE"
                                                << "support" << false;
    }

    void namesMatchWithoutCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, attribute);
        QFETCH(bool, found);
        test::setSwitches({{"MixedCase", QJsonObject{{"Width", 96}}},
                           {u8"\u00c4rdoMode", true},
                           {u8"\u212aelvin", true},
                           {u8"\u03a3IGMA", true},
                           {u8"\u0130stanbul", true},
                           {u8"Stra\u00dfe", true}});
        bool set = false;
        zcmc::value(name, attribute, &set);
        QCOMPARE(set, found);
        if (attribute.compare("support", Qt::CaseInsensitive) == 0) {
            QCOMPARE(zcmc::support(name), found);
            QCOMPARE(configs::getValue("Support/" + name), found ? QVariant(true) : QVariant());
        }
    }

    // Lower-casing leaves the letter after a lone high surrogate as it is: names that differ there only in case stay
    // two.
    void namesWithALoneSurrogateKeepTheirCase()
    {
        test::writeFile(zcmc::userFilePath(), R"({"\uda80Ilk": true, "\uda80jam": true})");
        zcmc::reload();
        const QString surrogate(QChar(0xda80));
        QVERIFY(zcmc::support(surrogate + "Ilk"));
        QVERIFY(zcmc::support(surrogate + "ILK"));
        QVERIFY(!zcmc::support(surrogate + "ilk"));
        QVERIFY(zcmc::support(surrogate + "jAM"));
        QVERIFY(!zcmc::support(surrogate + "JAM"));
        QVERIFY(!zcmc::support("Ilk"));
    }

    // A server address that another program records in the user's file while this one runs, moves or takes away, is
    // the one given, without a reload.
    void serverAddressesFollowTheUsersFile()
    {
        QCOMPARE(product::serverUrl("root"), QString());
        const auto record = [](const QJsonObject &servers) {
            test::writeFile(zcmc::userFilePath(),
                            QJsonDocument(QJsonObject{{"StartPage", false}, {"Servers", servers}}).toJson());
        };
        record({{"root", "https://cloud.test:4000"}});
        QCOMPARE(product::serverUrl("root"), "https://cloud.test:4000");
        QVERIFY(!zcmc::support("StartPage"));
        record({{"root", "https://cloud.test:50001"}, {"nimbra", "https://docs.test"}});
        QCOMPARE(product::serverUrl("ROOT"), "https://cloud.test:50001");
        QCOMPARE(product::serverUrl("nimbra"), "https://docs.test");
        QVERIFY(QFile::remove(zcmc::userFilePath()));
        QCOMPARE(product::serverUrl("root"), QString());
        QVERIFY(zcmc::support("StartPage"));
    }

    // An address on this machine is given only while the user's running service reports its origin and only the user
    // listens there, or while the setting names it: a killed service's address, whoever listens at its port, is none.
    void anAddressOnThisMachineIsGivenWhileTheServiceHoldsIt()
    {
        QTcpServer own;
        QVERIFY(own.listen(QHostAddress::LocalHost));
        const QString origin = QString("http://127.0.0.1:%1").arg(own.serverPort());
        const QString page = origin + "/ardo_statics/index.html";
        test::setSwitches({{"Servers", QJsonObject{{"root", origin},
                                                   {"page", page},
                                                   {"named", QString("http://localhost:%1").arg(own.serverPort())},
                                                   {"remote", "https://docs.test/p"}}}});
        const auto given = [](const char *key) { return product::serverUrl(key); };
        QCOMPARE(given("root"), QString());
        QCOMPARE(given("page"), QString());
        QCOMPARE(given("remote"), "https://docs.test/p");

        origins::setServiceOrigins({QUrl(origin)});
        QCOMPARE(given("root"), origin);
        QCOMPARE(given("page"), page);
        // Another name for the host is another origin, which the service does not report.
        QCOMPARE(given("named"), QString());
        own.close();
        // Reported, but nobody listens there any more: whoever comes next is not the service.
        QCOMPARE(given("page"), QString());
        QVERIFY(test::listenWhenFree(own, QHostAddress::LocalHost, quint16(QUrl(origin).port())));
        QCOMPARE(given("page"), page);
        origins::setServiceOrigins({});
        QCOMPARE(given("page"), QString());

        // An origin that the setting names is given whoever holds it.
        test::trustOrigins({origin});
        QCOMPARE(given("page"), page);
        QCOMPARE(given("named"), QString());
        test::trustOrigins({});
        QCOMPARE(given("page"), QString());
    }

    // A load at a port where the service's pages are or were goes to the running service alone: as it is while that
    // service holds its origin, moved to the origin of the one that runs now, or nowhere; any other goes as it is.
    void aLoadAtTheServicesPortGoesOnlyToTheRunningService()
    {
        QTcpServer gone, running, other;
        for (QTcpServer *server : {&gone, &running})
            QVERIFY(server->listen(QHostAddress::LocalHost));
        QVERIFY(listenWhereNoServiceWas(other));
        const auto originOf = [](const QTcpServer &server) {
            return QString("http://127.0.0.1:%1").arg(server.serverPort());
        };
        const QString old = originOf(gone);
        const QString now = originOf(running);
        const QString page = "/ardo_statics/index.html?from=tab#top";
        const QString oldByName = QString("http://localhost:%1").arg(gone.serverPort());
        const auto load = [](const QString &address) { return origins::loadAddress(QUrl(address)).toString(); };
        const auto goesAsItIs = [&load](const QString &address) { return load(address) == address; };

        // Recorded, and the user's own socket listens there, but no service reports it.
        test::setSwitches({{"Servers", QJsonObject{{"root", old}}}});
        QCOMPARE(load(old + page), QString());
        QCOMPARE(load(oldByName + page), QString());
        QVERIFY(goesAsItIs(originOf(other) + page));
        QVERIFY(goesAsItIs("https://docs.test/p"));
        QVERIFY(goesAsItIs("drovimg://icon/a.png"));

        origins::setServiceOrigins({QUrl(old)});
        QVERIFY(goesAsItIs(old + page));
        // The service has gone and another runs at another port; its start has rewritten the records.
        origins::setServiceOrigins({QUrl(now)});
        test::setSwitches({{"Servers", QJsonObject{{"root", now}}}});
        QCOMPARE(load(old + page), now + page);
        QCOMPARE(load(oldByName + page), now + page);
        QVERIFY(goesAsItIs(now + page));
        QVERIFY(goesAsItIs(originOf(other) + page));
        // Whoever listens at the running service's port once it has let go is not the service.
        running.close();
        QCOMPARE(load(old + page), QString());
        QCOMPARE(load(now + page), QString());
        origins::setServiceOrigins({});
        QCOMPARE(load(old + page), QString());

        // An origin that the setting names loads whoever holds it.
        test::trustOrigins({old});
        QVERIFY(goesAsItIs(old + page));
        test::trustOrigins({});
        QVERIFY(goesAsItIs(originOf(other) + page));
    }

    // Every way of writing an address that reaches this machine is this machine: at the port of a service that has gone
    // it goes to the running service. A name or address of another machine at that port goes as it is.
    void everySpellingOfThisMachineIsThisMachine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("local");
        const std::pair<const char *, bool> rows[] = {
            {"127.0.0.1", true},
            {"127.9.8.7", true},
            {"127.0.0.1.", true},
            {"0.0.0.0", true},
            {"0", true},
            {"2130706433", true},
            {"0x7f.1", true},
            {"0177.0.0.1", true},
            {"[::1]", true},
            {"[::]", true},
            {"[::ffff:127.0.0.1]", true},
            {"[::ffff:0.0.0.0]", true},
            {"LOCALHOST", true},
            {"localhost.", true},
            {"a.localhost", true},
            {"localhost.localdomain", true},
            {"localhost6", true},
            {"LOCALHOST6", true},
            {"localhost6.", true},
            {"localhost6.localdomain6", true},
            {"Localhost.LocalDomain.", true},
            {"localhost6.docs.test", false},
            {"localdomain", false},
            {"docs.test", false},
            {"8.8.8.8", false},
            {"[2001:db8::1]", false},
            {"localhost.docs.test", false},
            {"127.0.0.1.docs.test", false},
        };
        for (const auto &[host, local] : rows)
            QTest::newRow(host) << QString(host) << local;
        QTest::newRow("own name") << QHostInfo::localHostName() << true;
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address.isLinkLocal())
                continue;
            const QString text = address.toString();
            QTest::newRow(qPrintable("interface " + text))
                << (address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + text + ']' : text) << true;
        }
    }

    void everySpellingOfThisMachineIsThisMachine()
    {
        QFETCH(QString, host);
        QFETCH(bool, local);
        QTcpServer gone, running;
        QVERIFY(gone.listen(QHostAddress::LocalHost) && running.listen(QHostAddress::LocalHost));
        const QString now = QString("http://127.0.0.1:%1").arg(running.serverPort());
        origins::setServiceOrigins({QUrl(QString("http://127.0.0.1:%1").arg(gone.serverPort()))});
        origins::setServiceOrigins({QUrl(now)});
        const QString asked = QString("http://%1:%2/member?x=1").arg(host).arg(gone.serverPort());
        QCOMPARE(origins::isLocalHost(QUrl(asked).host()), local);
        QCOMPARE(origins::loadAddress(QUrl(asked)).toString(), local ? now + "/member?x=1" : QUrl(asked).toString());
        origins::setServiceOrigins({});
        QCOMPARE(origins::loadAddress(QUrl(asked)).isEmpty(), local);
    }

    // A page of the service that an earlier run recorded is at a port that this run has not heard of: it loads as it
    // is until it is remembered, and then only from the running service.
    void aPageOfAnEarlierRunGoesToTheRunningServiceOnceRemembered()
    {
        QTcpServer earlier, running;
        QVERIFY(listenWhereNoServiceWas(earlier) && running.listen(QHostAddress::LocalHost));
        const QUrl page(QString("http://127.0.0.1:%1/member").arg(earlier.serverPort()));
        const QString now = QString("http://127.0.0.1:%1").arg(running.serverPort());
        origins::setServiceOrigins({QUrl(now)});
        QVERIFY(!origins::isServicePage(page));
        QCOMPARE(origins::loadAddress(page), page);
        origins::rememberServicePage(page);
        QVERIFY(origins::isServicePage(page));
        QCOMPARE(origins::loadAddress(page).toString(), now + "/member");
        origins::setServiceOrigins({});
        QCOMPARE(origins::loadAddress(page), QUrl());
    }

    // The ports that the user's services held in earlier runs are kept in the user's state: a link to one goes to the
    // running service, however this run first hears of it. The record keeps the latest ports, each once.
    void thePortsOfEarlierRunsServicesAreServicePorts()
    {
        QTcpServer earlier, running;
        QVERIFY(running.listen(QHostAddress::LocalHost));
        const QString record = os::dataDir() + "/cloud/pages.ports";
        const QString now = QString("http://127.0.0.1:%1").arg(running.serverPort());
        origins::setServiceOrigins({QUrl(now)});
        QVERIFY(listenWhereNoServiceWas(earlier));
        const QUrl page(QString("http://127.1:%1/member").arg(earlier.serverPort()));
        QVERIFY(!origins::isServicePage(page));

        // As an earlier run's service left it, with lines that name no port.
        test::writeFile(record, QByteArray("70000\nnot a port\n\n") + QByteArray::number(earlier.serverPort()) + "\n");
        QVERIFY2(origins::isServicePage(page), test::readFile(record).constData());
        QCOMPARE(origins::loadAddress(page).toString(), now + "/member");
        origins::setServiceOrigins({});
        QCOMPARE(origins::loadAddress(page), QUrl());

        // Recorded anew, a port moves to the end; past the bound the oldest go.
        QVERIFY(QFile::remove(record));
        for (int port = 1000; port < 1300; ++port)
            QVERIFY(origins::recordServiceOrigin(QUrl(QString("http://127.0.0.1:%1").arg(port))));
        QVERIFY(origins::recordServiceOrigin(QUrl("http://127.0.0.1:1100")));
        QVERIFY(origins::recordServiceOrigin(QUrl("https://docs.test:1400")));
        const QList<QByteArray> lines = test::readFile(record).trimmed().split('\n');
        QCOMPARE(lines.size(), 256);
        QCOMPARE(lines.first(), "1044");
        QCOMPARE(lines.last(), "1100");
        QCOMPARE(lines.count("1100"), 1);
        QCOMPARE(QFileInfo(record).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    // Something other than a file in the record's place is neither opened, which for a pipe would hold the caller,
    // nor replaced.
    void aRecordOfPortsThatIsNoFileIsLeftAsItIs()
    {
        const QString record = os::dataDir() + "/cloud/pages.ports";
        QFile::remove(record);
        QVERIFY(QDir().mkpath(QFileInfo(record).path()));
        QCOMPARE(QProcess::execute("mkfifo", {record}), 0);
        // No port of this process's services is asked after.
        const QUrl page("http://127.0.0.1:9/member");
        QVERIFY(!origins::isServicePage(page));
        QVERIFY(!origins::recordServiceOrigin(QUrl("http://127.0.0.1:10")));
        QVERIFY(!QFileInfo(record).isFile() && QFileInfo::exists(record));
        QVERIFY(QFile::remove(record));

        QVERIFY(QFile::link(record + ".gone", record));
        QVERIFY(!origins::recordServiceOrigin(QUrl("http://127.0.0.1:11")));
        QVERIFY(QFileInfo(record).isSymLink() && !QFileInfo::exists(record + ".gone"));
        QVERIFY(QFile::remove(record));

        // Nor is a record that its mode closes, whose ports a new record would lose.
        test::writeFile(record, "4711\n");
        QVERIFY(QFile::setPermissions(record, QFile::Permissions()));
        {
            const test::FileModesHeld held;
            QVERIFY(held.holds());
            QVERIFY(!origins::recordServiceOrigin(QUrl("http://127.0.0.1:12")));
        }
        QVERIFY(QFile::setPermissions(record, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(test::readFile(record), "4711\n");
        QVERIFY(QFile::remove(record));
    }

    // The record of ports is written only where it is the record: what a link in its place leads to only when that
    // holds nothing but ports, and never whatever else is there. The user's file and folder stay as they were, and the
    // user hears once why the port is not kept.
    void aRecordOfPortsIsWrittenOnlyWhereItIsTheRecord_data() { test::inPlaceRows(); }

    void aRecordOfPortsIsWrittenOnlyWhereItIsTheRecord()
    {
        QFETCH(test::InPlace, inPlace);
        // A data folder of the row's own, whose record no earlier row has named.
        const QTemporaryDir home;
        const QByteArray dataFolder = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        const auto restoreData = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataFolder); });
        const QString record = os::dataDir() + "/cloud/pages.ports";
        const test::UsersThings users(home.path());
        QVERIFY(test::putInPlace(record, inPlace, users));
        test::NoticesOfFile notices(record);
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");

        QVERIFY(!origins::recordServiceOrigin(QUrl("http://127.0.0.1:4711")));
        QVERIFY(!origins::recordServiceOrigin(QUrl("http://127.0.0.1:4712")));
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(record + ".gone"));
        QCOMPARE(notices.told().size(), 1);
        QVERIFY2(notices.told().first().contains("cannot be written"), qPrintable(notices.told().first()));
    }

    // A link to a record of ports is written through, and stays.
    void aLinkToARecordOfPortsIsWrittenThrough()
    {
        const QString record = os::dataDir() + "/cloud/pages.ports";
        QFile::remove(record);
        const QTemporaryDir elsewhere;
        const QString kept = elsewhere.filePath("pages.ports");
        test::writeFile(kept, "4711\n\n");
        QVERIFY(QDir().mkpath(QFileInfo(record).path()) && QFile::link(kept, record));
        QVERIFY(origins::recordServiceOrigin(QUrl("http://127.0.0.1:4712")));
        QVERIFY(QFileInfo(record).isSymLink());
        QCOMPARE(test::readFile(kept), "4711\n4712\n");
        QVERIFY(QFile::remove(record));
    }

    // A damaged record of any size is read no further than a whole one reaches, and its first lines still count.
    void aRecordOfPortsOfAnySizeIsReadOnlyAsFarAsOneReaches()
    {
        QTcpServer earlier;
        QVERIFY(listenWhereNoServiceWas(earlier));
        const QString record = os::dataDir() + "/cloud/pages.ports";
        test::writeFile(record, QByteArray::number(earlier.serverPort()) + "\n");
        QFile grown(record);
        // Sparse: no disk is taken, but reading it whole would ask for more than a byte array holds.
        QVERIFY(grown.resize(qint64(3) << 30));
        grown.close();
        QElapsedTimer took;
        took.start();
        QVERIFY(origins::isServicePage(QUrl(QString("http://127.0.0.1:%1/member").arg(earlier.serverPort()))));
        QVERIFY(!origins::isServicePage(QUrl("http://127.0.0.1:9/member")));
        QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
        QVERIFY(QFile::remove(record));
    }

    // The record is read again only once it is another version: a port that a service records after the record was
    // read counts at once, and so does one written in its place or in place, also when the size and the time of the
    // last write, to the nanosecond, stayed, which a copy that keeps the times or a restore does.
    void aRecordOfPortsIsReadAgainOnceItChanged_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("laterNs");
        QTest::addColumn<bool>("seen");
        // As a service of another process records its port: a new file in the record's place.
        QTest::newRow("recorded by a service") << true << "recorded" << qint64(0) << true;
        QTest::newRow("another size") << true << "in place, longer" << qint64(0) << true;
        QTest::newRow("another file") << true << "placed" << qint64(0) << true;
        QTest::newRow("a nanosecond later") << true << "in place" << qint64(1) << true;
        QTest::newRow("the same size and time of writing") << true << "in place" << qint64(0) << true;
        QTest::newRow("the same version, just changed") << false << "in place" << qint64(0) << true;
    }

    void aRecordOfPortsIsReadAgainOnceItChanged()
    {
        QFETCH(bool, settled);
        QFETCH(QString, change);
        QFETCH(qint64, laterNs);
        QFETCH(bool, seen);
        // Ports that no service of this process has had, of one length, so that one line may stand for another.
        static int nextPort = 21000;
        const int first = nextPort++;
        const int later = nextPort++;
        const auto page = [](int port) { return QUrl(QString("http://127.0.0.1:%1/member").arg(port)); };
        QVERIFY(!origins::isServicePage(page(first)) && !origins::isServicePage(page(later)));
        const QString record = os::dataDir() + "/cloud/pages.ports";
        const QByteArray path = QFile::encodeName(record);
        test::placeFile(record, QByteArray::number(first) + "\n");
        const auto setModified = [&](const timespec &modified) {
            const timespec times[2] = {{0, UTIME_OMIT}, modified};
            return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
        };
        if (settled)
            QVERIFY(setModified({::time(nullptr) - 3600 - first, 123456789}));
        struct stat read;
        QVERIFY(::stat(path.constData(), &read) == 0);
        QVERIFY(origins::isServicePage(page(first)));
        QVERIFY(!origins::isServicePage(page(later)));

        if (change == "recorded") {
            test::placeFile(record, QByteArray::number(first) + "\n" + QByteArray::number(later) + "\n");
        } else {
            const QByteArray lines = change == "in place, longer" ? QByteArray::number(first) + "\n" : QByteArray();
            if (change == "placed")
                test::placeFile(record, lines + QByteArray::number(later) + "\n");
            else
                test::writeFile(record, lines + QByteArray::number(later) + "\n");
            timespec modified = read.st_mtim;
            modified.tv_nsec += laterNs;
            QVERIFY(setModified(modified));
            struct stat written;
            QVERIFY(::stat(path.constData(), &written) == 0);
            QCOMPARE(written.st_ino == read.st_ino, change != "placed");
            QCOMPARE(written.st_size == read.st_size, change != "in place, longer");
        }
        QCOMPARE(origins::isServicePage(page(later)), seen);
        // The port that the record no longer names no longer counts.
        QCOMPARE(origins::isServicePage(page(first)), change == "recorded" || change == "in place, longer");
        QVERIFY(QFile::remove(record));
    }

    // A port counts while the record holds it: one that a later record no longer names, or every one of a record that
    // was removed, stops counting, unlike one where a service of this process served its pages.
    void aPortThatTheRecordNoLongerHoldsStopsCounting()
    {
        static int nextPort = 22000;
        const int first = nextPort++;
        const int later = nextPort++;
        const int brought = nextPort++;
        const auto page = [](int port) { return QUrl(QString("http://127.0.0.1:%1/member").arg(port)); };
        QVERIFY(!origins::isServicePage(page(first)) && !origins::isServicePage(page(later)));
        const QString record = os::dataDir() + "/cloud/pages.ports";
        test::placeFile(record, QByteArray::number(first) + "\n" + QByteArray::number(brought) + "\n");
        QVERIFY(origins::isServicePage(page(first)));
        origins::rememberServicePage(page(brought));

        test::placeFile(record, QByteArray::number(later) + "\n");
        QVERIFY(origins::isServicePage(page(later)));
        QVERIFY(!origins::isServicePage(page(first)));
        QVERIFY(QFile::remove(record));
        QVERIFY(!origins::isServicePage(page(later)));
        QVERIFY(origins::isServicePage(page(brought)));
    }

    void damagedOverridesAreReportedAndIgnored()
    {
        const QByteArray damaged = R"({"StartPage": false,)";
        test::writeFile(zcmc::userFilePath(), damaged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("switches.json is damaged"));
        zcmc::reload();
        QVERIFY(zcmc::support("StartPage"));

        // Kept whole for the user to mend, out of the way of the addresses that the service writes there.
        const QFileInfoList kept = QDir(os::configDir()).entryInfoList({"switches.json.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(test::readFile(kept.first().filePath()), damaged);
        QVERIFY(!QFile::exists(zcmc::userFilePath()));
        QVERIFY(zcmc::damagedUserFileNotice().contains(kept.first().filePath()));
        QVERIFY(QFile::remove(kept.first().filePath()));

        bool product = false;
        bool oem = true;
        char details[256];
        zcmc::getConfigValid(&product, &oem, nullptr, details, sizeof details);
        QVERIFY(product);
        QVERIFY(!oem);
        QCOMPARE(QJsonDocument::fromJson(details)["result"].toString(), "invalid");
    }

    void functionSwitchSources()
    {
        const product::ZRTRegInfo record{"Tolvane", "ArdoCloud", {"usercenter"}};
        QVERIFY(product::getFuncRegSwitchState("Feature", true, record));
        test::setSwitches({{"Feature", false}});
        QVERIFY(!product::getFuncRegSwitchState("Feature", true, record));
        ZArdoCloudSettings().setValue("usercenter/Feature", "1");
        QVERIFY(product::getFuncRegSwitchState("Feature", false, record));
        QVERIFY(!product::getFuncSwitchState("Feature", true));
    }

    void settingsFallBackToTheShippedHive()
    {
        QCOMPARE(ZPluginsSettings().value("workarea/isEnable", false), QVariant(true));
        settings::setValue("6.0/plugins/workarea/isEnable", false);
        QCOMPARE(ZPluginsSettings().value("workarea/isEnable"), QVariant(false));
        QCOMPARE(ZPluginsSettings(QSettings::SystemScope).value("workarea/isEnable"), QVariant(true));
    }

    void configurationCentreOutlastsTheRunAndKeepsTypes()
    {
        QCOMPARE(test::Peer("peer_zccwriter").awaitExit(), 0);
        QCOMPARE(ZCCCommonSettings().value("flag").type(), QVariant::Bool);
        QCOMPARE(zcc::value(zcc::pluginPerfix() + "map").toMap().value("a/B"), QVariant(3));
        QCOMPARE(zcc::flushRead("zone", "none", {"7"}), QVariant("CET"));
        QCOMPARE(zcc::flushRead("zone", "none", {"8"}), QVariant("none"));
        QCOMPARE(zcc::flushRead("zone", "none"), QVariant("none"));

        QVariantMap completed;
        const auto completion = [&](bool ok, const QString &, const QVariant &, const QVariantMap &context) {
            completed = ok ? context : QVariantMap();
        };
        QVERIFY(!zcc::flushRemove({}));
        QVERIFY(zcc::flushRemove(zcc::commonPerfix() + "flag", completion, {{"tag", 1}}));
        QCOMPARE(completed.value("tag"), QVariant(1));
        QVERIFY(!ZCCCommonSettings().value("flag").isValid());
        QVERIFY(zcc::value(zcc::pluginPerfix() + "map").isValid());
    }

    void entryWatchReportsChanges()
    {
        ZCommonSettings settings;
        settings.setValues({{"EntryControl/app/shop/hide", true}, {"EntryControl/app/shop/reason", "policy"}});
        QVERIFY(zentrycontrol::isEntryNeedHide("app/shop"));

        QObject receiver;
        QStringList reports;
        QVERIFY(zentrycontrol::addWatch({"app/shop", &receiver, [&](bool hide, const QString &, const QString &why) {
                                             reports << (hide ? why : "shown");
                                         }}));
        QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList{"policy"}, test::Patience);
        settings.remove("EntryControl");
        QTRY_COMPARE_WITH_TIMEOUT(reports, (QStringList{"policy", "shown"}), test::Patience);
    }
};

DROV_TEST_MAIN(ConfigurationTest)
#include "tst_configuration.moc"
