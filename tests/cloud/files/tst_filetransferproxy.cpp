#include "app/zdrovapplication.h"
#include "cloud/files/zfiletransferproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "support/files.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using test::SentCall;

/// The cloud module's file-transfer box, as the shell asks for it and opens it.
class TestFileTransferProxy : public QObject
{
    Q_OBJECT

    QVector<SentCall> calls;

    void answer(const SentCall &call, bool ok, const std::map<std::string, std::string> &values)
    {
        ardo::lumo::ZRpcResponse response;
        response.values = values;
        QVERIFY(call.receiver);
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::ZRpcResponse, response)));
    }

private slots:
    void initTestCase() { drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls)); }

    void theBoxIsThereWhenItsPluginFileIs_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<bool>("valid");
        QTest::newRow("installed") << true << true << true << true;
        QTest::newRow("a missing file") << true << false << true << false;
        QTest::newRow("no path") << true << true << false << false;
        QTest::newRow("a failed call") << false << true << true << false;
    }

    void theBoxIsThereWhenItsPluginFileIs()
    {
        QFETCH(bool, ok);
        QFETCH(bool, exists);
        QFETCH(bool, withPath);
        QFETCH(bool, valid);
        calls.clear();
        QTemporaryDir folder;
        const QString plugin = folder.filePath("ardobox.so");
        if (exists)
            test::writeFile(plugin, "module");
        ZFileTransferProxy proxy;
        QSignalSpy answers(&proxy, &ZFileTransferProxy::sigIsFileTransferValid);
        proxy.checkFileTransferValid();
        const QVector<SentCall> asked = test::callsTo(calls, "hasPluginInLumo");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].as<QStringList>(), QStringList{"ardobox"});
        std::map<std::string, std::string> values;
        if (withPath)
            values["path"] = plugin.toStdString();
        answer(asked[0], ok, values);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0][0].toBool(), valid);
    }

    void theBoxOpensUntilTheApplicationQuits()
    {
        calls.clear();
        ZFileTransferProxy proxy;
        proxy.showFileReceiver();
        const QVector<SentCall> commands = test::callsTo(calls, "cmdNotify");
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands[0].as<QStringList>(), QStringList{"clouddoc://act=showbox&type=filetransfer&from=ardo"});

        QVERIFY(QMetaObject::invokeMethod(&proxy, "deleteHelper"));
        proxy.showFileReceiver();
        proxy.checkFileTransferValid();
        QCOMPARE(calls.size(), 1);
    }
};

DROV_APP_TEST_MAIN(TestFileTransferProxy, test::ShellApplication)
#include "tst_filetransferproxy.moc"
