/*
 * Checks how the shell finds, loads and talks to the module behind its cloud widgets. The version
 * tag is read from temporary folders first; then the module is loaded, and its share windows,
 * stashed contexts and loading masks are driven through real windows. Qt Test runs the slots in
 * the order in which they are declared, and they share state: loadsTheInstalledModule sets the
 * widgets pointer that the later slots use unchecked, so none of those can run without it. The
 * fake account is shared as well, so a slot that changes it puts it back before it ends.
 */
#include "app/zdrovapplication.h"
#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using test::FakeAccount;
using test::FakeAccountSdk;

// Null when none is showing. Visibility is part of the match because topLevelWidgets() also lists
// hidden windows, such as one that is closed but not yet deleted.
QWidget *openShareWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZArdoCloudShareWindow" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Each match adds a bool, 1 or 0, to the count.
int openShareWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == "ZArdoCloudShareWindow" && widget->isVisible();
    return count;
}

} // namespace

class TestArdoCloudModule : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    ZDrovArdoCloudWidgets *widgets = nullptr;
    // The fake SDK attached in initTestCase is given this object's address, so a slot switches the
    // user by writing here.
    FakeAccount account;

    /// Prepares the window's mask and shows it as the proxy does.
    QWidget *showMask(ZDrovMainWindow *window)
    {
        // Preparing only creates the mask; it shows once the call-back runs, which is why the wait
        // below is needed.
        QWidget *mask = widgets->prepareToggleModeLoadingMask(
            window, {}, [this, window] { widgets->showExistToggleModeLoadingMask(window); });
        // QVERIFY returns without a value, so it cannot be used in a function that returns the
        // mask; qFatal ends the whole run instead.
        if (!QTest::qWaitFor([mask] { return mask->isVisible(); }, test::Patience))
            qFatal("The mask did not show");
        return mask;
    }

    // Leaves no share window open for the next step. A timeout here returns only from this helper:
    // the failure is recorded, but the calling slot goes on.
    void closeShareWindows()
    {
        widgets->closeShareWindow();
        QTRY_COMPARE_WITH_TIMEOUT(openShareWindows(), 0, test::Patience);
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        drovApp->getAccountSDK()->attach(std::make_unique<FakeAccountSdk>(&account));
        account.user = "alice";
    }

    void readsTheVersionTag_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("compatible");
        QTest::addColumn<QStringList>("features");

        // The major number decides: 1.4.2 is compatible and 2.0.0 is not, though the version and
        // features of the latter are still read.
        QTest::newRow("minor and patch differ") << QByteArray("1.4.2\n") << "1.4.2" << true << QStringList();
        QTest::newRow("another major") << QByteArray("2.0.0\nshowWidget\n") << "2.0.0" << false
                                       << QStringList{"showWidget"};
        // A tag without three numeric parts reads as 0.0.0, which is not compatible either.
        QTest::newRow("two parts") << QByteArray("1.0\n") << "0.0.0" << false << QStringList();
        QTest::newRow("not a number") << QByteArray("1.x.0\n") << "0.0.0" << false << QStringList();
        // Spaces around a feature and blank lines are dropped, and the order of the lines is kept.
        QTest::newRow("features trimmed")
            << QByteArray("1.0.0\n  showWidget \n\nother\n") << "1.0.0" << true << QStringList{"showWidget", "other"};
        // An empty tag makes the test write no version.tag, so this row stands for a missing file,
        // not an empty one.
        QTest::newRow("missing") << QByteArray() << "0.0.0" << false << QStringList();
    }

    void readsTheVersionTag()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QString, version);
        QFETCH(bool, compatible);
        QFETCH(QStringList, features);
        QTemporaryDir folder;
        // The file only has to exist. As its content cannot be loaded, a compatible row also shows
        // that the tag alone is judged here.
        test::writeFile(folder.filePath("libzardocloudmodule.so"), "not a library");
        if (!tag.isEmpty())
            test::writeFile(folder.filePath("version.tag"), tag);
        const auto read = ZArdoCloudModuleUtils::readModuleVersion(folder.path());
        QCOMPARE(QString("%1.%2.%3").arg(read.major).arg(read.minor).arg(read.patch), version);
        // An empty path is the answer for a module that may not be used.
        QCOMPARE(!ZArdoCloudModuleUtils::moduleFileIfCompatible(folder.path(), "libzardocloudmodule.so").isEmpty(),
                 compatible);
        QCOMPARE(ZArdoCloudModuleUtils::readModuleFeatures(folder.filePath("version.tag")), features);
        // Holds for the compatible rows too: a good tag does not make up for a module file that is
        // not there.
        QVERIFY(ZArdoCloudModuleUtils::moduleFileIfCompatible(folder.path(), "libnone.so").isEmpty());
    }

    void loadsTheInstalledModule()
    {
        QVERIFY(!ZArdoCloudModuleUtils::cloudWidgetsModulePath().isEmpty());
        QVERIFY(ZArdoCloudModuleUtils::isCloudWidgetsFeatureSupported("showWidget"));
        // Feature names are matched with their case.
        QVERIFY(!ZArdoCloudModuleUtils::isCloudWidgetsFeatureSupported("ShowWidget"));
        // Without a window there is no mask, and the call-back must not run.
        QVERIFY(!cloud->prepareToggleModeLoadingMask(nullptr, {}, [] { QFAIL("no mask, no call"); }));
        cloud->tryInitArdoCloudWidgets();
        widgets = cloud->ardoCloudWidgets();
        QVERIFY(widgets);
        QVERIFY(widgets->hasModuleProxy());
        // A second call must keep the object that the first one made, since the later slots hold
        // on to its pointer.
        cloud->tryInitArdoCloudWidgets();
        QCOMPARE(cloud->ardoCloudWidgets(), widgets);
    }

    void shareWindowTakesTheMaskDown()
    {
        test::TabbedWindow window;
        window.addTab("document");
        QWidget *mask = showMask(window.get());
        QVERIFY(mask->isVisible());
        QVERIFY(!window->shortcuts()->isEnableShortcuts());

        QSignalSpy stopped(cloud, &ZDrovCloudSvrProxy::sigNotifyStopCollaboration);
        // The name carries markup so that a title shown as rich text would be caught.
        widgets->showShareWindow(window.get(), {{"fileName", "<b>report</b>.docx"}, {"fileId", "42"}});
        // The request is pending as soon as the call returns, before the window shows, and stays
        // so until it is answered.
        QCOMPARE(widgets->pendingRequests().size(), 1);
        EVENTUALLY(openShareWindow());
        QWidget *share = openShareWindow();
        // The file's name is shown as it reads.
        const QLabel *title = share->findChild<QLabel *>("shareTitle");
        QVERIFY(title->text().contains("<b>report</b>.docx") && title->textFormat() == Qt::PlainText);

        // The loaded page closes the mask for the share window's reason, which the statistics record.
        BECOMES(mask->isVisible(), false);
        QVERIFY(window->shortcuts()->isEnableShortcuts());
        // The events are read back from the file, so they have to be written out first.
        QVERIFY(ZDcInfoC::instance()->flush(test::Patience));
        const QByteArray events = test::readFile(ZDcInfoC::instance()->filePath());
        QVERIFY(events.contains("share_file_cooperater_loadingmask"));
        QVERIFY(events.contains("ShareWindow"));

        // A call-back for a request the shell never made is not heeded.
        widgets->onCloudWidgetCallback(2, "unknown", {},
                                       {{"callbackType", "stopCollaboration"}, {"fileInfo", QJsonObject{}}});
        QCOMPARE(stopped.size(), 0);

        QTest::mouseClick(share->findChild<QPushButton *>("stopCollaboration"), Qt::LeftButton);
        // Compared without a wait: the click is delivered directly, and the signal has to come
        // before mouseClick returns. The fileId given to showShareWindow, "42", comes back with
        // it.
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped[0][0].toJsonObject().value("fileId").toString(), "42");
        QVERIFY(widgets->pendingRequests().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(openShareWindows(), 0, test::Patience);
    }

    void shareWindowsCloseUnlessKept()
    {
        test::TabbedWindow window;
        widgets->showShareWindow(window.get(), {{"fileName", "a.docx"}});
        widgets->showShareWindow(window.get(), {{"fileName", "b.docx"}, {"activeShareWindow", true}});
        // The flag on b.docx leaves a.docx open, hence 2. The next call has no flag, so both go
        // and only c.docx is left, hence 1.
        QTRY_COMPARE_WITH_TIMEOUT(openShareWindows(), 2, test::Patience);
        widgets->showShareWindow(window.get(), {{"fileName", "c.docx"}});
        QTRY_COMPARE_WITH_TIMEOUT(openShareWindows(), 1, test::Patience);
        closeShareWindows();
    }

    // Escape closes the share window, as it closes a dialog, and answers its request as its Close does.
    void escapeClosesTheShareWindow()
    {
        test::TabbedWindow window;
        widgets->showShareWindow(window.get(), {{"fileName", "a.docx"}});
        EVENTUALLY(openShareWindow());
        QWidget *share = openShareWindow();
        EVENTUALLY(widgets->pendingRequests().size() == 1);
        QTest::keyClick(share, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(openShareWindows(), 0, test::Patience);
        QVERIFY(widgets->pendingRequests().isEmpty());
    }

    void stashWaitsForItsAccount()
    {
        test::TabbedWindow window;
        // Opened and closed only so that alice becomes the account of the last window, which the
        // stash is then held to.
        widgets->showShareWindow(window.get(), {{"fileName", "first.docx"}});
        closeShareWindows();
        widgets->stashShowShareWindowContext(window.get(), {{"fileName", "kept.docx"}});

        account.user = "bob";
        // For another account the stash is neither shown nor dropped.
        widgets->showStashedShareWindow();
        QCOMPARE(openShareWindows(), 0);
        QCOMPARE(widgets->stashedContext().value("fileName").toString(), "kept.docx");

        // Signed out, the account module still holds the account that opened the last window.
        account.user = "alice";
        account.logined = false;
        widgets->showStashedShareWindow();
        EVENTUALLY(openShareWindow());
        // Showing the stash uses it up.
        QVERIFY(widgets->stashedContext().isEmpty());
        closeShareWindows();
        // Without this the slots below would run signed out.
        account.logined.reset();
    }

    void pcToWebHideShowsTheStashedShareWindow()
    {
        test::TabbedWindow window;
        window.addTab("document");
        widgets->showShareWindow(window.get(), {{"fileName", "first.docx"}});
        closeShareWindows();

        widgets->setSwitchType(ZDrovArdoCloudWidgets::PcToWeb);
        widgets->stashShowShareWindowContext(window.get(), {{"fileName", "stashed.docx"}});
        showMask(window.get());
        // Nothing here asks for the stashed window directly: closing the mask while the switch
        // type is PcToWeb opens it, and the type goes back to NoType.
        widgets->closeToggleModeLoadingMask(window.get(), ZDrovArdoCloudWidgets::Default, QString(), true);
        EVENTUALLY(openShareWindow());
        QCOMPARE(widgets->switchType(), ZDrovArdoCloudWidgets::NoType);
        closeShareWindows();
    }

    void aNewMaskReplacesTheOld()
    {
        test::TabbedWindow window;
        window.addTab("document");
        // A QPointer, as preparing the second mask deletes this one; it turns null then, and a
        // plain pointer would dangle.
        QPointer<QWidget> first = showMask(window.get());
        // The empty call-back leaves the second mask hidden, so the shortcuts checked below can
        // only have been given back by the first.
        QWidget *second = widgets->prepareToggleModeLoadingMask(window.get(), {{"subSource", "FaceToFace"}}, [] {});
        QCOMPARE(widgets->findToggleModeLoadingMask(window.get()), second);
        EVENTUALLY(!first);
        // The first one went while it showed, and gave the window back.
        QVERIFY(window->shortcuts()->isEnableShortcuts());
        QVERIFY(widgets->isFaceToFace());

        widgets->showExistToggleModeLoadingMask(window.get());
        BECOMES(second->isVisible(), true);
        QSignalSpy face(cloud, &ZDrovCloudSvrProxy::signal_faceNotify);
        widgets->closeToggleModeLoadingMask(window.get(), ZDrovArdoCloudWidgets::CloudDocBrowserPage, "failed", false);
        BECOMES(second->isVisible(), false);
        // One close sends one notice, which carries CloudDocBrowserPage as reason 2, the error
        // text, and the subSource that the mask was prepared with.
        QCOMPARE(face.size(), 1);
        QCOMPARE(face[0][0].toString(), "hideLoadingMask");
        const QVariantMap info = face[0][1].toMap();
        QCOMPARE(info.value("reason").toInt(), 2);
        QCOMPARE(info.value("errorMsg").toString(), "failed");
        QCOMPARE(info.value("subSource").toString(), "FaceToFace");

        // Closed and hidden: another close changes nothing.
        widgets->closeToggleModeLoadingMask(window.get(), ZDrovArdoCloudWidgets::Default, QString(), true);
        QCOMPARE(face.size(), 1);
    }
};

DROV_APP_TEST_MAIN(TestArdoCloudModule, test::ShellApplication)
#include "tst_ardocloudmodule.moc"
