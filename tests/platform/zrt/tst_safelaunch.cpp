/*
 * Checks which libraries, programs and addresses the runtime agrees to load, start or open. One
 * temporary folder outside the installation is filled once, before the cases run, and supplies the
 * script, the documents and the copied library that are tried against it. Accepted candidates
 * stand beside near misses, so that a refusal can be traced to a single difference such as a
 * file's place, suffix or link target.
 */
#include "os/process.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/zlibrary.h"
#include "zrt/zprocess.h"

using namespace zrt;
using zsafe::ZLibrary;
using zsafe::ZProcess;

class SafeLaunchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_outside;

private slots:
    void initTestCase()
    {
        test::writeFile(m_outside.filePath("a.docx"), "text");
        test::writeFile(m_outside.filePath("a.DESKTOP"), "[Desktop Entry]");
        test::writeFile(m_outside.filePath("script"), "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(m_outside.filePath("script"), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(m_outside.filePath("script"), m_outside.filePath("link.docx")));
    }

    void loadsInstalledModules()
    {
        // The same module is named by its bare name, by a relative library path and by a path in
        // its plugin folder; each form must reach the same function, which answers 42.
        for (const QString &name : {QString("zrtprobe"), dirs::getLibRelativePath("package", "zrtprobe"),
                                    pluginconfig::getPluginPath("zrtprobe") + '/' + getLibFileName("zrtprobe")}) {
            ZLibrary library(name);
            QVERIFY2(library.loadPlugin(), qPrintable(library.errorString()));
            QCOMPARE(library.resolve<int()>("probeAnswer")(), 42);

            // Renaming a library object that has already loaded must drop its old handle, or
            // resolve would still find the symbol of the earlier module.
            library.setFileName("absent");
            QVERIFY(!library.loadFramework());
            QVERIFY(!library.resolve("probeAnswer"));
        }
    }

    void refusesForeignLibraries()
    {
        const QString copy = m_outside.filePath("libforeign.so");
        // The copy has the bytes of an installed module, so its refusal can come only from where
        // it lies.
        test::writeFile(copy, test::readFile(dirs::frameworks(dirs::getLibRelativePath("zrtprobe"))));
        QVERIFY(!ZLibrary(copy).loadPlugin());
        QVERIFY(!ZLibrary(QDir(dirs::frameworks()).relativeFilePath(copy)).loadPlugin());
        // Plain QLibrary loads the copy, which shows that the refusals above are not due to a
        // damaged file.
        QVERIFY(QLibrary(copy).load());
    }

    void startsOnlyTheSuitesPrograms()
    {
        QVERIFY(!ZProcess::StartDetach(m_outside.filePath("script"), {}));
        QVERIFY(!ZProcess::StartDetach("true", {}));

        qint64 pid = 0;
        QVERIFY(ZProcess::StartDetach(dirs::frameworks("peer_zccwriter"), {}, {}, &pid));
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!os::isProcessAlive(pid), test::Patience);
    }

    void checkUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        const QString folder = QUrl::fromLocalFile(m_outside.path()).toString();
        QTest::newRow("web") << "HTTPS://example.org/a b" << true;
        QTest::newRow("own link") << "zalardo://open?fileid=1" << true;
        QTest::newRow("office link") << "DUZEVAD://type=ruvocommand&params=cnV2bw==" << true;
        QTest::newRow("cloud document") << "clouddoc://open?id=1" << true;
        QTest::newRow("document centre link") << "dizoradidozi:////type=open&fileid=1" << true;
        QTest::newRow("launcher link") << "drovane://a b" << true;
        QTest::newRow("link with a line break") << "drovane://a\nb" << false;
        QTest::newRow("document") << folder + "/a.docx" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("foreign scheme") << "javascript:alert(1)" << false;
        QTest::newRow("missing file") << folder + "/b.docx" << false;
        QTest::newRow("desktop entry") << folder + "/a.DESKTOP" << false;
        // The name ends in .docx like the accepted row, but the link leads to the executable
        // script, so the suffix alone must not decide.
        QTest::newRow("link to a program") << folder + "/link.docx" << false;
    }

    void checkUrl()
    {
        QFETCH(QString, address);
        QTEST(ZProcess::checkUrl(address), "accepted");
    }
};

DROV_TEST_MAIN(SafeLaunchTest)
#include "tst_safelaunch.moc"
