/*
 * Tests two load dialogs by feeding them progress, success and failure by hand, then the app
 * wrapper that connects such a dialog to an app's real load. The dialogs dispose of themselves
 * later, from the event loop, so tests hold them in guarded pointers and wait for null. The
 * application object, the app list, the switches and the registry are shared by all tests here, so
 * a test sets what it depends on before it acts.
 */
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/services/izfeedbackservice.h"
#include "os/registry.h"
#include "plugins/loadwidget/zdrovpluginloadwidget.h"
#include "plugins/loadwidget/zdrovpluginloadwidget_ostrel.h"
#include "plugins/loadwidget/zproxypugin.h"
#include "support/shell/feedbackapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both editions name their label "percentLabel", so one helper serves both. The label must exist,
// as the search result is used unchecked.
QString percentText(const QWidget *dialog)
{
    return dialog->findChild<QLabel *>("percentLabel")->text();
}

// Returns the first visible photo dialog, or null while the app has not opened one, which makes it
// fit for a waiting check.
QWidget *photosDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZPhoto2PdfDialog" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Counting, unlike finding the first, shows whether a second run opened another dialog.
int photosDialogs()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == "ZPhoto2PdfDialog" && widget->isVisible();
    return count;
}

// Shows the address that an entry opens in its app's stead.
class AddressWrapper : public ZProxyPugin
{
public:
    using ZProxyPugin::getFullUrl;
};

using test::FeedbackApplication;

// The cast holds because the test's main at the end of the file is given FeedbackApplication as
// its application class.
FeedbackApplication *feedbackApp()
{
    return static_cast<FeedbackApplication *>(qApp);
}

} // namespace

// The load dialogs of both editions and the app wrapper that drives them.
class TestLoadWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Follows one dialog through its life: hidden when built, shown by the first progress,
    // switched to the failed face, back to loading, then cancelled.
    void theDialogShowsProgressThenFailureThenProgress()
    {
        QWidget page;
        page.setGeometry(100, 100, 800, 600);
        page.show();
        QPointer<ZDrovPluginLoadWidget> dialog = new ZDrovPluginLoadWidget(&page, "unit");
        QVERIFY(!dialog->isVisible());

        dialog->onLoadProgress(0.5);
        QVERIFY(dialog->isVisible());
        QCOMPARE(percentText(dialog), "50 %");
        // Both sides are odd, so centring halves them downwards: 351 / 2 gives 175 and 253 / 2
        // gives 126.
        QCOMPARE(dialog->size(), QSize(351, 253));
        // Centred over the page: 100 + 800 / 2 - 351 / 2 across, 100 + 600 / 2 - 253 / 2 down.
        QCOMPARE(dialog->pos(), QPoint(325, 274));
        // The percentage is cut off, not rounded, so 99.9 % does not read as 100 before the load
        // is done.
        dialog->onLoadProgress(0.999);
        QCOMPARE(percentText(dialog), "99 %");
        QCOMPARE(dialog->findChild<QProgressBar *>()->value(), 99);

        dialog->onLoadFailed();
        QVERIFY(dialog->findChild<QWidget *>("failedPanel")->isVisible());
        QVERIFY(!dialog->findChild<QWidget *>("loadingPanel")->isVisible());
        // The keys leave the loading face for Retry.
        QVERIFY(dialog->focusWidget());
        // The text is read as a property, so the check does not depend on the class of the focused
        // widget.
        QCOMPARE(dialog->focusWidget()->property("text").toString(), "Retry");
        QSignalSpy again(dialog.data(), &ZDrovPluginLoadWidget::onLoadAgain);
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == "Retry")
                button->click();
        }
        QCOMPARE(again.count(), 1);
        // The failed face stays until progress comes.
        QVERIFY(dialog->findChild<QWidget *>("failedPanel")->isVisible());
        dialog->onLoadProgress(0.1);
        QVERIFY(dialog->findChild<QWidget *>("loadingPanel")->isVisible());
        QVERIFY(!dialog->findChild<QWidget *>("failedPanel")->isVisible());

        QSignalSpy cancel(dialog.data(), &ZDrovPluginLoadWidget::onCancelLoad);
        // Closing is a cancel: the signal goes out and the dialog hides at once, while the object
        // itself goes only later.
        dialog->findChild<QPushButton *>("closeButton")->click();
        QCOMPARE(cancel.count(), 1);
        QVERIFY(!dialog->isVisible());
        QTRY_VERIFY(!dialog);
    }

    void aSuccessWithoutProgressDisposesOfTheHiddenDialog()
    {
        // There is no parent to delete this dialog, and it was never shown or closed, so success
        // alone has to get rid of it.
        QPointer<ZDrovPluginLoadWidget> dialog = new ZDrovPluginLoadWidget(nullptr, "unit");
        dialog->onLoadSuccess();
        QTRY_VERIFY(!dialog);
    }

    // The component that asked for the dialog takes the feedback over, and the load goes on.
    void aComponentOfItsOwnTakesTheFeedback()
    {
        QPointer<ZDrovPluginLoadWidget> dialog = new ZDrovPluginLoadWidget(nullptr, "pdfco");
        dialog->onLoadFailed();
        QSignalSpy feedback(dialog.data(), &ZDrovPluginLoadWidget::feedBack);
        // The cancel signal is watched too, since it must stay silent here. The international
        // dialog, tested below, sends both.
        QSignalSpy cancel(dialog.data(), &ZDrovPluginLoadWidget::onCancelLoad);
        QVERIFY(QMetaObject::invokeMethod(dialog, "on_lbFeedback_linkActivated"));
        QCOMPARE(feedback.count(), 1);
        QCOMPARE(cancel.count(), 0);
        QTRY_VERIFY(!dialog);
    }

    void theInternationalDialogCountsFromItsChunkOffset()
    {
        QWidget page;
        page.show();
        QPointer<ZDrovPluginLoadWidget_ostrel> dialog = new ZDrovPluginLoadWidget_ostrel(&page);
        auto *bar = dialog->findChild<QProgressBar *>();
        QCOMPARE(bar->maximum(), 103);
        // The bar shows 3 more than the percentage, so 0.5 gives 50 + 3 = 53 and 1.0 fills it at
        // 103, but 0.0 is a plain 0. The steps also go down, so the bar must follow a falling
        // value.
        const QList<std::tuple<double, int, QString>> steps = {{0.5, 53, "50%"}, {0.0, 0, "0%"}, {1.0, 103, "100%"}};
        for (const auto &[progress, value, text] : steps) {
            dialog->onLoadProgress(progress);
            QCOMPARE(bar->value(), value);
            QCOMPARE(percentText(dialog), text);
        }
        QVERIFY(dialog->isVisible());
        dialog->onLoadFailed();
        QVERIFY(dialog->findChild<QWidget *>("failedPanel")->isVisible());
        QCOMPARE(dialog->findChild<QLabel *>("titleLabel")->text(), "Load Failed");
        QVERIFY(dialog->focusWidget());
        QCOMPARE(dialog->focusWidget()->property("text").toString(), "Retry");

        QSignalSpy cancel(dialog.data(), &ZDrovPluginLoadWidget_ostrel::onCancelLoad);
        QSignalSpy feedback(dialog.data(), &ZDrovPluginLoadWidget_ostrel::feedback);
        // In this edition giving feedback also cancels the load, and the dialog goes.
        dialog->onFeedbackLinkClicked();
        QCOMPARE(feedback.count(), 1);
        QCOMPARE(cancel.count(), 1);
        QTRY_VERIFY(!dialog);
    }

    // With a feedback dialog to open, the failure's link is a stop of Tab, and Enter there opens the dialog; without
    // one, the message alone is no stop.
    void theKeysReachTheInternationalFailuresLink_data()
    {
        QTest::addColumn<bool>("hasService");
        QTest::newRow("with a feedback dialog") << true;
        QTest::newRow("without one") << false;
    }

    void theKeysReachTheInternationalFailuresLink()
    {
        QFETCH(bool, hasService);
        feedbackApp()->hasService = hasService;
        // The request list belongs to the application and outlives each row; emptying it makes the
        // count of 1 below hold.
        feedbackApp()->service.requests.clear();
        // Resets the shared flag however the test ends, including the early return and a failed
        // check.
        const auto restore = qScopeGuard([] { feedbackApp()->hasService = false; });
        QWidget page;
        page.show();
        QPointer<ZDrovPluginLoadWidget_ostrel> dialog = new ZDrovPluginLoadWidget_ostrel(&page);
        QSignalSpy feedback(dialog.data(), &ZDrovPluginLoadWidget_ostrel::feedback);
        dialog->onLoadFailed();
        // Key focus exists only in an active window, so the dialog is activated before any Tab is
        // sent.
        QApplication::setActiveWindow(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget()->property("text").toString(), "Retry");

        auto *message = dialog->findChild<QWidget *>("failedPanel")->findChild<QLabel *>();
        QVERIFY(message && message->text().contains("<a ") == hasService);
        // Taken while Retry still has the focus, as the picture without a ring to compare with
        // later.
        const QImage unringed = message->grab().toImage();
        bool reached = false;
        // Four Tabs are the limit: enough to find the link where there is one, and an end to the
        // loop where the message never takes the focus.
        for (int stop = 0; stop < 4 && !reached; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == message;
        }
        QCOMPARE(reached, hasService);
        if (!hasService)
            return;
        // The link itself has the keys, not the label with none chosen, and the label rings itself round its edge.
        QVERIFY(message->hasSelectedText());
        const QImage ringed = message->grab().toImage();
        QCOMPARE(ringed.size(), unringed.size());
        // The bottom edge, clear of the dotted box that the toolkit draws round the link itself.
        const int bottom = ringed.height() - 1;
        QVERIFY(ringed.copy(0, bottom, ringed.width(), 1) != unringed.copy(0, bottom, unringed.width(), 1));
        // Enter follows the link as a click would: the signal goes out, one request reaches the
        // service, and the dialog goes.
        QTest::keyClick(message, Qt::Key_Return);
        QCOMPARE(feedback.count(), 1);
        QCOMPARE(feedbackApp()->service.requests.size(), 1);
        QTRY_VERIFY(!dialog);
    }

    // Without a page for it, the entry's address is no stand-in: the failure is told.
    void aFailureWithAnAddressThatOpensNothingIsAFailure()
    {
        // Turns on the opening of an address after a failed load, so that the failure reported
        // below comes from the address and not from the switch.
        test::setSwitches({{"PluginDownloadFailOpenUrl", true}});
        ZProxyPugin wrapper;
        wrapper.setAppID("nosuchapp");
        wrapper.setAppProperty({{"url", "https://example.invalid/app?x=1"}});
        // The list of apps arrives later; only once it is loaded does an unknown ID really mean
        // that there is no such app.
        QTRY_VERIFY(ZAppMgr::getInstance()->isLoaded());
        QVERIFY(!wrapper.requestWidget(nullptr, "unit", {}));

        QSignalSpy succeeded(&wrapper, &ZProxyPugin::loadSuccess);
        QSignalSpy failed(&wrapper, &ZProxyPugin::loadFailed);
        // The retry path must end in exactly one signal, and an address that opens nothing may not
        // count as a success.
        QMetaObject::invokeMethod(&wrapper, "onAppLoadAgain");
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(failed.count(), 1);

        // A wrapper with no properties set, and so no address, fails at the first pick too, before
        // the call returns.
        ZProxyPugin bare;
        bare.setAppID("nosuchapp");
        QSignalSpy bareFailed(&bare, &ZProxyPugin::loadFailed);
        bare.onTrigger();
        QCOMPARE(bareFailed.count(), 1);
    }

    // The address carries the installation's channel and version as the registry holds them.
    void theAddressTellsTheChannelAndVersion()
    {
        os::Registry common(os::Hive::User, os::Registry::productKey("6.0/Common"));
        // Each part of the channel loses its leading zeros, so "0012.0034" becomes "12.34", while
        // the version is passed on as it stands.
        common.setValues({{"DistSrc", "0012.0034"}, {"Version", "12.1.0"}});
        QCOMPARE(AddressWrapper::getFullUrl("https://h.invalid/app?x=1"),
                 "https://h.invalid/app?x=1&chan=12.34&ver=12.1.0");
        // Empty values keep their parameters in the address, with nothing after the equals sign.
        common.setValues({{"DistSrc", ""}, {"Version", ""}});
        QCOMPARE(AddressWrapper::getFullUrl("https://h.invalid/app?x=1"), "https://h.invalid/app?x=1&chan=&ver=");
    }

    void anEntryLoadsItsAppAndRunsItOnce()
    {
        QTRY_VERIFY(ZAppMgr::getInstance()->isLoaded());
        ZAppObj *photos = ZAppMgr::getInstance()->getApp("photo2pdf");
        // The test needs an app that has not been loaded in this process yet, as it follows the
        // load from its start.
        QVERIFY(photos && !photos->isLoaded());
        ZProxyPugin wrapper;
        wrapper.setAppID("photo2pdf");
        QWidget page;
        page.show();
        QPointer<QWidget> dialog = wrapper.requestWidget(&page, "unit", {});
        QVERIFY(qobject_cast<ZDrovPluginLoadWidget *>(dialog));

        QSignalSpy progress(&wrapper, &ZProxyPugin::loadProgress);
        QSignalSpy succeeded(&wrapper, &ZProxyPugin::loadSuccess);
        QSignalSpy aboutToRun(&wrapper, &ZProxyPugin::sigAppAboutToRun);
        wrapper.onTrigger();
        QVERIFY(photos->isLoading());
        // The wrapper marks the app with the entry that asked for it. The mark decides later whose
        // success may run the app.
        QCOMPARE(photos->property("entrance").toString(), "newdocs");
        // A pick while it loads changes nothing.
        wrapper.onTrigger();
        // The app's own dialog on screen is the sign that the load and the run are both over, so
        // the counts can be read.
        QTRY_VERIFY(photosDialog());
        QVERIFY(!progress.isEmpty());
        // One success although the entry was picked twice: the pick during the load started no
        // second one.
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded[0][0].toString(), "photo2pdf");
        QCOMPARE(aboutToRun.count(), 1);
        QTRY_VERIFY(!dialog);

        // The next pick asks for a load, which the loaded app reports at once, and runs nothing.
        wrapper.onTrigger();
        // Checked without waiting, because a loaded app reports its success within the call.
        QCOMPARE(succeeded.count(), 2);
        QCOMPARE(aboutToRun.count(), 1);
        QCOMPARE(photosDialogs(), 1);

        // Another entry's mark keeps this wrapper from running the app.
        ZProxyPugin other;
        other.setAppID("photo2pdf");
        photos->setProperty("entrance", "elsewhere");
        QSignalSpy otherRun(&other, &ZProxyPugin::sigAppAboutToRun);
        // The signal is sent by hand, so that both wrappers hear of a success whose mark belongs
        // to neither.
        emit photos->loadSuccess();
        QCOMPARE(otherRun.count(), 0);
        // Closes the app's dialog, so that no window is left over from this test.
        photosDialog()->close();
    }
};

DROV_APP_TEST_MAIN(TestLoadWidgets, FeedbackApplication)
#include "tst_loadwidgets.moc"
