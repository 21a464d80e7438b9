/*
 * Calls a main window's language-pack slots and its version check, then reads the result from
 * outside. Notices are found among the application's visible top-level windows, an attempted
 * download by its line in the log, and the input is written to the same settings that the check
 * reads. Settings, log and notices are shared by the tests, so these clear what they leave or
 * compare with a count taken before.
 */
#include "dozovov/widgets/zlitecontentdlg.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zdesign/zdlabel.h"
#include "zrt/settings.h"

#include <QScreen>

// The check of the online language packs at a window's first show, and the notice of a finished download.

namespace {

// A notice is known by its class and its "qtspyName" property, and counts only while visible, so
// one that has been closed but not yet deleted is left out.
QList<ZLiteContentDlg *> notices()
{
    QList<ZLiteContentDlg *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<ZLiteContentDlg *>(widget);
            dialog && dialog->property("qtspyName") == "drovOnlineLangPackNotice" && dialog->isVisible())
            found << dialog;
    return found;
}

} // namespace

class TestLanguagePacks : public QObject
{
    Q_OBJECT

private slots:
    void aNewNoticeTakesThePlaceOfTheLastOne()
    {
        test::TabbedWindow window;
        QVERIFY(QMetaObject::invokeMethod(window.get(), "onOnlineLangPackDownloadFinished", Q_ARG(QString, "Deutsch")));
        QCOMPARE(notices().size(), 1);
        // Guarded, because the next notice deletes this one, and the test waits for exactly that.
        QPointer<ZLiteContentDlg> first = notices().first();
        QCOMPARE(first->title(), QString("Tips"));
        QVERIFY(first->findChild<zd::ZDLabel *>()->text().contains("The Deutsch language pack has been downloaded"));
        // The notice belongs in the lower right: its whole frame lies in the free screen area,
        // with its right and bottom edges past the centre.
        const QRect area = window->screen()->availableGeometry();
        QVERIFY(area.contains(first->frameGeometry()));
        QVERIFY(first->geometry().right() > area.center().x() && first->geometry().bottom() > area.center().y());

        QVERIFY(QMetaObject::invokeMethod(window.get(), "onOnlineLangPackDownloadFailed", Q_ARG(QString, "Deutsch")));
        QVERIFY(QTest::qWaitFor([&] { return !first; }));
        QCOMPARE(notices().size(), 1);
        QCOMPARE(notices().first()->title(), QString("Warning"));
        // An open notice would be found by the last test, which expects none.
        notices().first()->close();
    }

    // The recorded pack is the plug-in's name and the version that it should have; only a different one downloads.
    void aPackOfAnotherVersionIsDownloadedAgain_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("same version") << "1.2_3" << false;
        QTest::newRow("other version") << "1.2" << true;
        QTest::newRow("no version") << "" << true;
    }

    void aPackOfAnotherVersionIsDownloadedAgain()
    {
        QFETCH(QString, installed);
        QFETCH(bool, downloads);
        test::TabbedWindow window;
        zrt::ZPluginsSettings().setValue("zstartpage/version", installed);
        // The name ends at the first underscore and the rest is the version, "1.2_3". Taking only
        // the piece up to the next underscore would give "1.2" and wrongly match the second row.
        zrt::ZCommonSettings().setValue("onlineLangPath", "zstartpage_1.2_3");
        // The log keeps growing over the rows, so only a rise in the count tells of an attempt in
        // this one.
        const int before = test::logText().count("invokeZlangManagerSilentDownload failed");
        window->checkOnLineLanguagePlugin();
        QCOMPARE(test::logText().count("invokeZlangManagerSilentDownload failed") > before, downloads);
        zrt::ZCommonSettings().remove("onlineLangPath");
    }

    void theDownloadersMarkIsTakenOnce()
    {
        test::TabbedWindow window;
        zrt::ZCommonSettings().setValue("isFromDownloaderLang", true);
        window->checkOnLineLanguagePlugin();
        // The mark is removed by the check itself, so a second check would not find it.
        QVERIFY(!zrt::ZCommonSettings().contains("isFromDownloaderLang"));
        QVERIFY(notices().isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestLanguagePacks, test::ShellApplication)
#include "tst_languagepacks.moc"
