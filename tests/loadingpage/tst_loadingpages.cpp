/*
 * Drives the loading, crash and missing-file widgets inside a real page window and reads back
 * their labels, buttons, signals and pictures. Documents are registered with addLoadingPage() and
 * put on show with showLoading(); from then on the tests play the cloud service, emitting the
 * download's progress signal or answering recorded calls by hand. The fake channel writes those
 * calls into a list that is emptied before each test. Login, switches, settings and the opener
 * belong to the whole process, so what a test changes there can reach the next one unless it is
 * put back.
 */
#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "loadingpage/failure/crashcategory.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failure/zdrovbackupcrashwidget.h"
#include "loadingpage/failure/zdrovcrashwidgetgetter.h"
#include "loadingpage/failure/zdrovlacunchfailcrashwidget.h"
#include "loadingpage/failure/zdrovnotfoundwidget.h"
#include "loadingpage/loading/zdrovringsprogressbar.h"
#include "loadingpage/loading/zdrovwindowloadingwidget.h"
#include "os/opener.h"
#include "pages/model/zdrovsubpages.h"
#include "style/skin/zdrovskin.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

/// A document page without a process, in a window of its own.
struct Page : ZDrovArdoPage
{
    explicit Page(WidgetType type = pageArdo)
        : ZDrovArdoPage(nullptr, type)
    {
        // The size is set before a widget is added, because fill() copies the geometry from
        // rect().
        init({});
        resize(1100, 640);
        show();
    }

    // Returns a plain field, so a test can change the kind of failure between two calls on the
    // same page.
    CrashWidgetType getCrashWidgetTypeByStage() const override { return failure; }

    // Lays the widget over the whole page and hands it back with its own type, so creating and
    // placing fit in one expression. Widgets filled into the same page cover one another.
    template <typename Widget>
    Widget *fill(Widget *widget)
    {
        widget->setGeometry(rect());
        widget->show();
        return widget;
    }

    CrashWidgetType failure = CrashWidgetType::Crash;
};

QLabel *label(const QWidget *page, const QString &text)
{
    // A layout shows its new widgets from the event loop.
    QCoreApplication::sendPostedEvents();
    // Returns the first visible label that contains the text, or null, so it serves both as a
    // check and as a target for clicks. The match is a substring: "Loading" also finds a longer
    // text that contains it.
    for (QLabel *each : page->findChildren<QLabel *>()) {
        if (each->isVisibleTo(page) && each->text().contains(text))
            return each;
    }
    return nullptr;
}

/// The label in which the ring of a local file turns.
QLabel *spinnerOf(const ZDrovWindowLoadingWidget *widget)
{
    for (QLabel *each : widget->findChildren<QLabel *>()) {
        // The spinner carries no text, and the width limit passes over labels with a minimum width
        // of 16 or less.
        if (each->isVisibleTo(widget) && each->text().isEmpty() && each->minimumWidth() > 16)
            return each;
    }
    return nullptr;
}

// Registers the document and shows it at once, so each further call takes the page over from the
// document before. A cloud document needs a file id: without one its download fails inside this
// call.
void add(ZDrovWindowLoadingWidget *widget, int id, const QString &name, bool cloud = false, const QString &fileId = {})
{
    ZDrovCloudFileInfo info;
    info.fileId = fileId;
    widget->addLoadingPage(id, name, {}, {}, cloud, info, false, ZDrovPage::pageArdo, {}, false, false, {}, false, 0,
                           {}, {});
    widget->showLoading(id, false);
}

/// A relayed cloud document, whose other device is the user's "u" on "d".
void addRelayed(ZDrovWindowLoadingWidget *widget, int id, const QString &fileId)
{
    ZDrovCloudFileInfo info;
    info.fileId = fileId;
    info.fileName = fileId + ".docx";
    // The key has to be set before the document is added, since each request settles by the key of
    // that moment whether it is relayed. The document is not put on show here; a test that needs
    // it calls showLoading().
    widget->setFileKey("workarea_relay");
    widget->addLoadingPage(id, info.fileName, {}, {}, true, info, false, ZDrovPage::pageArdo, {}, false, false, {},
                           false, 0, {}, {{"userId", "u"}, {"deviceId", "d"}});
}

/// A notice of the work-area plug-in, as the other device sends it.
QString relayNotice(const QString &command, const QString &fileId, QJsonObject data, const QString &device = "d")
{
    data.insert("ftype", 1);
    data.insert("fid", fileId);
    data.insert("uuid", "x");
    // The payload is JSON turned into a string, which then becomes one value of the envelope, so
    // the reader has to parse twice.
    QString payload = QJsonDocument(QJsonObject{{"cmd", command}, {"data", data}}).toJson(QJsonDocument::Compact);
    if (command.contains("upload_file"))
        payload = QString::fromLatin1(payload.toUtf8().toBase64());
    const QJsonObject envelope{
        {"app_id", "a"}, {"user_id", "u"}, {"device_id", device}, {"cmd", command}, {"data", payload}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Speaks for the download object by emitting its own signal. The file id is fixed to "7", so it
// reaches only documents added with that id. Progress -1 tells the end, an empty error or "0"
// means no error, and the speed counts bytes per second.
void notify(ZDrovWindowLoadingWidget *widget, int progress, qint64 speed, const QString &error = {})
{
    emit widget->findChild<ZDrovCloudFileDownload *>()->signalTaskNotifyProgress("task", progress, speed, error,
                                                                                 "No network", "7", {});
}

void showNotFound(Page &page, ZDrovNotFoundWidget *widget, const QString &path)
{
    auto *document = new ZDrovArdoSubPage(page.subPages(), 1);
    // The path and the mark are set before the signal below hands the document to the widget.
    document->setDocPath(path);
    document->setProperty("notFoundDocWhenRecover", true);
    widget->ensureShown();
    emit widget->subPageActivated(document);
}

// Signs a user in to the cloud service until the guard that it returns goes.
[[nodiscard]] auto signedIn()
{
    ZLumoIpcLoginCache login;
    login.userID = "1";
    login.isLogined = true;
    drovApp->cloudService()->setLoginInfo(login);
    // Keep the guard in a named variable: a dropped result would be destroyed at the end of its
    // statement and sign the user out again at once.
    return qScopeGuard([] { drovApp->cloudService()->setLoginInfo({}); });
}

} // namespace

class TestLoadingPages : public QObject
{
    Q_OBJECT

    // The cloud service's end: it takes the downloads' calls and leaves them unanswered, so that the tests tell the
    // progress themselves.
    QVector<test::SentCall> calls;

private slots:
    void init()
    {
        // Qt Test runs init() before each test function and each data row, so a test counts only
        // its own calls. The new channel keeps writing into this same list through the pointer.
        calls.clear();
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    // Runs after failed tests too, which takes the channel away from the service before the list
    // it points to can go.
    void cleanup() { drovApp->cloudService()->setChannel(nullptr); }

    void animationOutlivesOtherDocuments()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        add(widget, 1, "/a/one.docx");
        add(widget, 2, "/a/two.docx");
        // Document 2 is on show by now. Stopping document 1 must leave the shared animation
        // running.
        widget->stopLoading(1);
        QVERIFY(label(widget, "two.docx") && label(widget, "Opening file..."));
        // The frame number alone proves nothing; it has to change while the event loop runs.
        const int frame = widget->index();
        QTRY_VERIFY_WITH_TIMEOUT(widget->index() != frame, test::Patience);
    }

    /// The frames are drawn after the page is shown; they must still reach the spinner, and keep turning.
    void spinnerShowsItsFrames()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        add(widget, 1, "/a/one.docx");
        QLabel *const spinner = spinnerOf(widget);
        QVERIFY(spinner);
        QTRY_VERIFY_WITH_TIMEOUT(!spinner->pixmap(Qt::ReturnByValue).isNull(), test::Patience);
        // The cache key identifies a pixmap's content, so a different key means that a new frame
        // was set, without comparing pixels.
        const qint64 first = spinner->pixmap(Qt::ReturnByValue).cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(spinner->pixmap(Qt::ReturnByValue).cacheKey() != first, test::Patience);
        QCOMPARE(spinner->pixmap(Qt::ReturnByValue).size(), spinner->size());
    }

    /// A page that a document's window covers before the ring's first step never draws the ring's frames; shown
    /// again, it does.
    void aPageCoveredAtOnceDrawsNoFrames()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        add(widget, 1, "/a/one.docx");
        QLabel *const spinner = spinnerOf(widget);
        QVERIFY(spinner);
        // Hidden before the event loop has run once, so no step of the ring has happened yet. The
        // wait that follows would give a running animation time to set a first frame.
        widget->hide();
        QTest::qWait(300);
        QVERIFY(spinner->pixmap(Qt::ReturnByValue).isNull());

        widget->show();
        widget->showLoading(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(!spinner->pixmap(Qt::ReturnByValue).isNull(), test::Patience);
    }

    void downloadFailsOrFinishes()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        QSignalSpy failed(widget, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        QSignalSpy finished(widget, &ZDrovWindowLoadingWidget::signalDownFinished);
        add(widget, 1, "no id.docx", true);
        // The failure is told during add(), hence no wait. The signal's second argument is the
        // text that the page shows.
        QCOMPARE(failed.size(), 1);
        QVERIFY(label(widget, failed[0][1].toString()));
        // A notice that names no file is no one's, not the first record's that has no file id either.
        emit widget->findChild<ZDrovCloudFileDownload *>()->signalTaskNotifyProgress({}, 0, 0, "-2", "Gone", {}, {});
        QCOMPARE(failed.size(), 1);

        add(widget, 2, "b.docx", true, "7");
        // One button serves as Cancel and Retry, so the pointer stays good while its caption
        // changes.
        auto *button = widget->findChild<QPushButton *>();
        // 1048576 is exactly 1024 KB and is still written in KB. The next notice, 1049600, is 1025
        // KB and appears as 1.00 MB, so the unit changes only above 1024 KB. Its error "0" counts
        // as none.
        notify(widget, 40, 1048576);
        QVERIFY(label(widget, "1024 KB/S"));
        notify(widget, 50, 1049600, "0");
        QVERIFY(label(widget, "1.00 MB/S"));
        QCOMPARE(button->text(), "Cancel");
        button->click();
        QCOMPARE(button->text(), "Retry");
        QVERIFY(label(widget, "The download was cancelled") && !label(widget, "Loading"));
        // An end that arrives after the cancel does not open the document but turns the text into
        // a failed open. The notice after it carries a real error, and then the service's own
        // message is shown.
        notify(widget, -1, 0);
        QVERIFY(label(widget, "Open failed"));
        notify(widget, 0, 0, "-1");
        QVERIFY(label(widget, "No network"));

        // Showing the failed document again starts it afresh, so the same end notice now leads to
        // success.
        widget->showLoading(2, false);
        notify(widget, -1, 0);
        // The finished signal comes only after the ring has run out, so the test has to wait for
        // it. Its sixth argument is the id of the document.
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(finished[0][5].toInt(), 2);
        QVERIFY(label(widget, "Opening file...") && !button->isEnabled());
    }

    // What a document's tab says of its fetch: how far it has got, or why it failed.
    void theFetchTellsItsTabHowFarItHasGot()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        // Starts as true so that the first call has to write false; a call that left the flag
        // alone would be noticed.
        bool failed = true;
        add(widget, 1, "/a/local.docx");
        QCOMPARE(widget->fetchStatus(1, &failed), QString());
        QVERIFY(!failed);
        // Id 3 was never added: an unknown document has an empty status, just like a local one.
        QCOMPARE(widget->fetchStatus(3, &failed), QString());

        add(widget, 2, "b.docx", true, "7");
        QCOMPARE(widget->fetchStatus(2, &failed), "Loading");
        QVERIFY(!failed);
        notify(widget, 40, 1048576);
        QCOMPARE(widget->fetchStatus(2, &failed), "Loading");
        QVERIFY(!failed);
        widget->findChild<QPushButton *>()->click();
        QCOMPARE(widget->fetchStatus(2, &failed), "The download was cancelled");
        QVERIFY(failed);
        notify(widget, 0, 0, "-1");
        QCOMPARE(widget->fetchStatus(2, &failed), "No network");
        QVERIFY(failed);

        // Stopping drops the record, and with it the error text that was there a moment ago.
        widget->stopLoading(2);
        QCOMPARE(widget->fetchStatus(2, &failed), QString());
    }

    // A Cancel pressed after the end was told, while the ring still leaves, opens nothing: the tab says that the
    // download was cancelled, and a Retry's download opens once it has ended.
    void aCancelWhileTheRingLeavesOpensNothing()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        QSignalSpy finished(widget, &ZDrovWindowLoadingWidget::signalDownFinished);
        add(widget, 1, "b.docx", true, "7");
        auto *button = widget->findChild<QPushButton *>();
        notify(widget, -1, 0, "0");
        // The end has been told, yet the button still cancels, because the ring has not finished
        // leaving. The click below falls into that gap.
        QCOMPARE(button->text(), "Cancel");
        button->click();
        QVERIFY(label(widget, "The download was cancelled"));
        // Here the timeout is the wanted result: wait() returns false when no signal came in that
        // time.
        QVERIFY(!finished.wait(2 * 1600));
        QVERIFY(label(widget, "The download was cancelled") && !label(widget, "Opening file..."));
        // The ring shows what a failed download's shows, not the end of a download that succeeded.
        Page failedPage;
        auto *failed = failedPage.fill(new ZDrovWindowLoadingWidget(&failedPage, failedPage.type(), false));
        add(failed, 1, "c.docx", true, "7");
        notify(failed, 0, 0, "-1");
        QVERIFY(label(failed, "No network"));
        auto *ring = widget->findChild<ZDrovRingsProgressBar *>();
        auto *failedRing = failed->findChild<ZDrovRingsProgressBar *>();
        // Frames count from zero, so the last one is the number of error frames less one.
        const int errorEnd = ZDrovRingsProgressBar::Config().errorFrames - 1;
        // Both rings must stand still on their last error frame before they are grabbed, or two
        // moments of a moving picture would be compared.
        QTRY_COMPARE_WITH_TIMEOUT(failedRing->frame(), errorEnd, test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(ring->frame(), errorEnd, test::Patience);
        const QImage cancelled = ring->grab().toImage();
        test::savePicture(cancelled, "ring-download-cancelled");
        QCOMPARE(cancelled, failedRing->grab().toImage());

        widget->showLoading(1, false);
        notify(widget, -1, 0, "0");
        QVERIFY(finished.wait(test::Patience));
        // The spy has listened since before the cancel, so a single signal in all shows that the
        // cancelled download never opened late.
        QCOMPARE(finished.size(), 1);
    }

    // A Retry that waits for the service shows a load, also when its document is shown again: the ring as a download
    // that starts shows it, the status line says "Loading" and the button cancels.
    void aRetryShowsTheRingOfALoad()
    {
        const auto signOut = signedIn();
        Page loadingPage;
        auto *loading = loadingPage.fill(new ZDrovWindowLoadingWidget(&loadingPage, loadingPage.type(), false));
        add(loading, 1, "c.docx", true, "7");
        // Grabbed straight after add(), before the event loop can move the ring, so this is the
        // picture of a load that has just begun.
        const QImage loaded = loading->findChild<ZDrovRingsProgressBar *>()->grab().toImage();

        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        add(widget, 1, "c.docx", true, "7");
        notify(widget, 0, 0, "-1");
        QVERIFY(label(widget, "No network"));
        auto *ring = widget->findChild<ZDrovRingsProgressBar *>();
        QTRY_COMPARE_WITH_TIMEOUT(ring->frame(), ZDrovRingsProgressBar::Config().errorFrames - 1, test::Patience);
        // Makes sure that the failed ring looks different. Otherwise the later equality would hold
        // even if the Retry changed nothing.
        QVERIFY(ring->grab().toImage() != loaded);
        auto *button = widget->findChild<QPushButton *>();
        QCOMPARE(button->text(), "Retry");
        button->click();
        // The first round looks right after the click. The second lets a local document take the
        // page and then returns, which must bring back the waiting load and not the old error.
        for (const bool shownAgain : {false, true}) {
            if (shownAgain) {
                add(widget, 2, "/a/local.docx");
                widget->showLoading(1, false);
            }
            QVERIFY2(label(widget, "Loading") && !label(widget, "No network"), shownAgain ? "shown again" : "retried");
            QCOMPARE(button->text(), "Cancel");
            const QImage retried = ring->grab().toImage();
            test::savePicture(retried, shownAgain ? "ring-retry-shown-again" : "ring-retry-waits");
            QCOMPARE(retried, loaded);
        }
    }

    // Each panel's name label is exactly as wide as the name it shows; a document without a name changes neither the
    // name nor the status line, and a new document shows no name.
    void theNameRowFitsItsName()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        // The name is just the search key; the width is measured on the text that the label really
        // holds, in the label's own font. Equal minimum and maximum keep a layout from stretching
        // or squeezing it.
        const auto fitsItsText = [widget](const QString &name) {
            const QLabel *shown = label(widget, name);
            return shown && shown->maximumWidth() == shown->fontMetrics().horizontalAdvance(shown->text())
                   && shown->minimumWidth() == shown->maximumWidth();
        };
        add(widget, 1, "/a/one.docx");
        QVERIFY(fitsItsText("one.docx"));
        add(widget, 2, "/a/a much longer name of a document.docx", true, "7");
        QVERIFY(fitsItsText("a much"));

        ZDrovCloudFileInfo none;
        // The true after the file info marks a new document; add() passes false there.
        widget->addLoadingPage(3, "/a/new.docx", {}, {}, false, none, true, ZDrovPage::pageArdo, {}, false, false, {},
                               false, 0, {}, {});
        widget->showLoading(3, false);
        QVERIFY(label(widget, "Creating file...") && !label(widget, "new.docx"));
        // An empty name leaves the row and the status as document 3 set them, so "Creating
        // file..." stays although this one is opened, not created.
        add(widget, 4, {});
        QVERIFY(label(widget, "Creating file..."));
        QVERIFY(!label(widget, "Opening file..."));
    }

    // The notice that a download ended names its task too: a Retry after a failed open asks for that task.
    void theLastNoticeKeepsItsTask()
    {
        const auto signOut = signedIn();
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        add(widget, 1, "b.docx", true, "7");
        const QVector<test::SentCall> first = test::callsTo(calls, "startFileDownTask");
        QCOMPARE(first.size(), 1);
        ardo::lumo::ZRpcResponse accepted;
        accepted.values = {{"taskid", "t1"}, {"error_code", "0"}};
        // Answers the recorded call by invoking the receiver's slot by name, with the id that the
        // call was sent under. The result is checked because a wrong name or argument type fails
        // only at run time.
        QVERIFY(QMetaObject::invokeMethod(first[0].receiver, "onStartDownload", Q_ARG(bool, true),
                                          Q_ARG(QString, first[0].id), Q_ARG(ardo::lumo::ZRpcResponse, accepted)));
        // The ring moves once its entry has passed.
        const auto ringMoved = [widget] {
            // Sent again on each try, since a notice that comes during the entry does not move the
            // ring and a single one could be lost.
            notify(widget, 50, 1049600, "0");
            return widget->findChild<ZDrovRingsProgressBar *>()->progress() >= 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ringMoved(), test::Patience);
        // The end arrives under the task "final", while the answer to the start named "t1". The
        // Retry has to carry the later name.
        emit widget->findChild<ZDrovCloudFileDownload *>()->signalTaskNotifyProgress("final", -1, 0, "0", {}, "7", {});
        QVERIFY(label(widget, "Open failed"));
        // As the download's own poll does once it has told the end.
        ZDrovCloudFileInfo ended;
        ended.fileId = "7";
        QVERIFY(widget->findChild<ZDrovCloudFileDownload *>()->cancelDownload(ended));
        auto *button = widget->findChild<QPushButton *>();
        QCOMPARE(button->text(), "Retry");
        // Earlier starts stay in the list, so the click is judged by the difference and its
        // request is the last entry.
        const int before = test::callsTo(calls, "startFileDownTask").size();
        button->click();
        const QVector<test::SentCall> starts = test::callsTo(calls, "startFileDownTask");
        QCOMPARE(starts.size(), before + 1);
        // The first argument joins file id and task with two colons: "7" and "final" give
        // "7::final".
        QCOMPARE(starts.last().as<QStringList>().value(0), "7::final");
    }

    // A download that fails with "-1" offers the copy that this machine has already, at the place that the service's
    // start named, and asks for it to be opened with the permission "read"; without such a copy no link shows.
    void aFailedDownloadOffersTheCopyOnThisMachine_data()
    {
        QTest::addColumn<bool>("copyThere");
        QTest::newRow("a copy") << true;
        QTest::newRow("no copy") << false;
    }
    void aFailedDownloadOffersTheCopyOnThisMachine()
    {
        QFETCH(bool, copyThere);
        const auto signOut = signedIn();
        QTemporaryDir folder;
        const QString copy = folder.filePath("b.docx");
        // The service's answer names this path in both rows; only the file on disk differs, so the
        // link must depend on the file really being there.
        if (copyThere)
            test::writeFile(copy, "the copy of the last download");

        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        QSignalSpy finished(widget, &ZDrovWindowLoadingWidget::signalDownFinished);
        add(widget, 1, "b.docx", true, "7");
        const QVector<test::SentCall> starts = test::callsTo(calls, "startFileDownTask");
        QCOMPARE(starts.size(), 1);
        // The service's answer: the copy's place, and no older version's copy.
        ardo::lumo::ZRpcResponse accepted;
        accepted.values = {{"taskid", "t1"}, {"error_code", "0"}, {"fileCachePath", copy.toStdString()}};
        QVERIFY(QMetaObject::invokeMethod(starts[0].receiver, "onStartDownload", Q_ARG(bool, true),
                                          Q_ARG(QString, starts[0].id), Q_ARG(ardo::lumo::ZRpcResponse, accepted)));
        notify(widget, 0, 0, "-1");
        QVERIFY(label(widget, "No network"));
        auto *link = widget->findChild<ZLiteClickableLabel *>();
        // The link exists in both rows. What changes is its visibility, so a null check alone
        // would not tell them apart.
        QVERIFY(link);
        QCOMPARE(link->isVisibleTo(widget), copyThere);
        if (!copyThere)
            return;
        QTest::mouseClick(link, Qt::LeftButton);
        // The signal is there right after the click: opening the local copy does not wait for the
        // ring as a finished download does. The first argument is the path and the fifth the
        // permission.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toString(), copy);
        QCOMPARE(finished[0][4].toString(), "read");
    }

    void eachRequestDecidesOnItsRelay()
    {
        Page page;
        auto *widget = new ZDrovWindowLoadingWidget(&page, page.type(), false);
        widget->setFileKey("workarea_relay");
        add(widget, 1, "a.docx", true, "1");
        // Direct children only, so that a timer belonging to a nested widget is not taken for the
        // one that limits the relay's wait.
        auto *timer = widget->findChild<QTimer *>({}, Qt::FindDirectChildrenOnly);
        // Stopped by hand, so that finding it active afterwards proves that the second request
        // started it.
        timer->stop();
        add(widget, 2, "b.docx", true, "2");
        QVERIFY(timer->isActive());
        // With the key cleared, the third document is not relayed. Returning to the first must
        // still say that it is: the choice belongs to the document, not to the widget's present
        // key.
        widget->setFileKey({});
        add(widget, 3, "c.docx");
        QVERIFY(!widget->isLabelRelaying());
        widget->showLoading(1, false);
        QVERIFY(widget->isLabelRelaying());
    }

    // A relay acts on its own document, also while another is on show, for the named device only, and once; its
    // wait ends with its tab.
    void aRelayTakesOnlyItsDevicesNoticesOnce()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        addRelayed(widget, 1, "11");
        auto *timer = widget->findChild<QTimer *>({}, Qt::FindDirectChildrenOnly);
        addRelayed(widget, 2, "22");
        QVERIFY(timer->isActive());
        // Puts document 1 on show while the notices that count are about document 2.
        widget->showLoading(1, false);
        QVERIFY(test::callsTo(calls, "startFileDownTask").isEmpty());

        const auto notice = [](const QString &text) {
            emit ZDrovWorkAreaManagerProxy::instance()->sigFileLabelMessageNotice(text);
        };
        const QString closed = relayNotice("close_file_respond", "22", {{"result", 1}});
        // Neither of these two may start a download or end the wait: one comes from another
        // device, the other names file "11", although that is the document on show.
        notice(relayNotice("close_file_respond", "22", {{"result", 1}}, "elsewhere"));
        notice(relayNotice("close_file_respond", "11", {{"result", 1}}));
        QVERIFY(test::callsTo(calls, "startFileDownTask").isEmpty());
        QVERIFY(timer->isActive());

        // The same notice twice: the first one starts the download and ends the wait, the second
        // must find nothing left to do.
        notice(closed);
        notice(closed);
        const QVector<test::SentCall> starts = test::callsTo(calls, "startFileDownTask");
        QCOMPARE(starts.size(), 1);
        QVERIFY(starts[0].record.toStringList().join(' ').contains("22"));
        QVERIFY(!timer->isActive());
        // Document 1 keeps the page while the relayed download of document 2 starts behind it.
        QVERIFY(label(widget, "11.docx"));
        QCOMPARE(test::postedEvents("workspace_ralaydoc_ralaysuccess").size(), 1);

        addRelayed(widget, 3, "33");
        QVERIFY(timer->isActive());
        // Closing the tab has to stop the timer as well, or the wait would go on for a document
        // that is gone.
        widget->stopLoading(3);
        QVERIFY(!timer->isActive());
    }

    // Losing the login fails the downloads, after cancelling them, and leaves a local file opening.
    void losingTheLoginFailsOnlyTheDownloads()
    {
        Page page;
        auto *widget = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
        QSignalSpy failed(widget, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        add(widget, 1, "/a/local.docx");
        add(widget, 2, "b.docx", true, "22");
        // No user is signed in here, so the emitted signal finds the service in the very state
        // that it reports.
        QVERIFY(!drovApp->cloudService()->isLogined());
        emit drovApp->cloudService()->loginStatusChanged();
        // One failure for two documents: only the download, with id 2, is told. The local file
        // needs no account.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toInt(), 2);
        QCOMPARE(failed[0][1].toString(), "The account is offline. Please login again");
        QVERIFY(label(widget, "The account is offline. Please login again"));
        widget->showLoading(1, false);
        QVERIFY(label(widget, "Opening file..."));
    }

    void ringRunsToItsEnd()
    {
        ZDrovRingsProgressBar ring(nullptr, {});
        // Progress and frames are separate scales: a fresh ring reports -12, and a progress of 37
        // stands on frame 24.
        QCOMPARE(ring.progress(), -12);
        ring.setProgress(37);
        QCOMPARE(ring.frame(), 24);
        ring.setFrame(0);
        // The entry runs from frame 0 and stops at 69. The error part then goes on to 79, the
        // frame that drawsInBothThemes() sets directly.
        ring.startEnter(true);
        QTRY_COMPARE_WITH_TIMEOUT(ring.frame(), 69, test::Patience);
        ring.showError();
        QTRY_COMPARE_WITH_TIMEOUT(ring.frame(), 79, test::Patience);
    }

    void failureKindIsChosenEachTime()
    {
        // The switch is set before the page exists, so it is in force whenever the page or its
        // getter reads it.
        test::setSwitches({{"LaunchFailCrashUI", true}});
        Page page(ZDrovPage::pageCalq);
        auto *getter = page.findChild<ZDrovCrashWidgetGetter *>();
        QVERIFY(qobject_cast<ZDrovBackupCrashWidget *>(getter->createCrashWidgets()));
        page.failure = CrashWidgetType::LaunchFailure;
        // The widget made for the earlier kind no longer counts once the page reports another
        // failure, so the getter gives null until a new one is created.
        QVERIFY(!getter->widget());
        QVERIFY(qobject_cast<ZDrovLacunchFailCrashWidget *>(getter->createCrashWidgets()));
        // Even with the switch on, this kind of page has no launch-failure page.
        QVERIFY(!ZDrovCrashWidgetGetter::isLaunchFailCrashUiEnabled(ZDrovPage::pageOfd));

        getter->widget()->showCrashPage(true);
        QTest::mouseClick(label(getter->widget(), "View Solution"), Qt::LeftButton);
        delete getter->widget();
        // Read after the widget is deleted, so the event must have been posted by then. With
        // value(0) an empty list gives an empty entry, and the comparison fails instead of reading
        // out of range.
        QCOMPARE(test::postedEvents("calq_performance_normalops_info").value(0)["number1"], "1");
    }

    // The page names the backup folder only while the writer's record names a backup of the document there: in the
    // folder that the record names, or under the same name in the folder chosen since.
    void crashPageClaimsOnlyRealBackups()
    {
        const QString home = QDir::homePath();
        const QString path = home + "/report.docx";
        // The file name is encoded from the document's path and the time, in the form that the
        // backup helper itself uses, so the page can match the two.
        const QString backup = ZBackupCenterHelper::defaultBackupPath() + '/'
                               + ZBackupCenterHelper::encodeBackupFileName(path, QDateTime::currentDateTime());
        // The record alone is written here; the backup it names does not exist yet. Both paths
        // pass through toNSHomePath(), as they are stored in that form.
        test::writeFile(ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini",
                        QString("<recover><files><file id=\"%1\" backup=\"%2\"/></files></recover>")
                            .arg(zrt::path::toNSHomePath(path), zrt::path::toNSHomePath(backup))
                            .toUtf8());
        Page page;
        auto *document = new ZDrovArdoSubPage(page.subPages(), 1);
        document->setDocPath(path);
        // Unsaved changes are what makes the difference in the texts: this document could lose
        // something, while the clean one further down has "no unsaved changes".
        document->setDirty(true);
        page.subPages()->addSubPage(document);
        page.subPages()->setActivePage(document);
        auto *widget = page.fill(new ZDrovBackupCrashWidget(&page));

        // Recorded, but not written: the unsaved changes are lost, and no tool sends an error report.
        widget->showCrashPage(true);
        QVERIFY(!label(widget, "backup folder") && !label(widget, "error report"));
        QVERIFY(label(widget, "could not be recovered"));
        test::writeFile(backup, "unsaved");
        widget->showCrashPage(false);
        QVERIFY(label(widget, "backup folder"));

        const QString chosen = home + "/backups";
        // The backup leaves the recorded folder but keeps its name. The page must drop its claim
        // now and take it up again only when the setting names the new folder.
        QVERIFY(QDir().mkpath(chosen) && QFile::rename(backup, chosen + '/' + QFileInfo(backup).fileName()));
        widget->showCrashPage(false);
        QVERIFY(!label(widget, "backup folder"));
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePath", chosen);
        widget->showCrashPage(false);
        QVERIFY(label(widget, "backup folder"));

        // Another document of the page has none.
        auto *other = new ZDrovArdoSubPage(page.subPages(), 2);
        // The path differs from the recorded one only in a capital letter, and must not be taken
        // for the same document.
        other->setDocPath(home + "/Report.docx");
        page.subPages()->addSubPage(other);
        page.subPages()->setActivePage(other);
        emit widget->subPageActivated(other);
        QVERIFY(!label(widget, "backup folder") && label(widget, "no unsaved changes"));
        // The setting would outlast this test and send later ones to look in a folder that is not
        // theirs.
        zrt::ZCommonSettings().remove("Backup/AutoRecoverFilePath");
    }

    void crashPageSwitchesBackupOnOnce()
    {
        // Backup starts switched off, so the first click has something to switch on. The last line
        // of the test turns it on again for the tests that follow.
        ZBackupCenterHelper::setEnableBackup(false);
        Page page;
        auto *widget = page.fill(new ZDrovBackupCrashWidget(&page));
        widget->showCrashPage(true);
        auto *toggle = widget->findChild<QCheckBox *>();
        toggle->click();
        // The second click must not undo the first: the box stays checked, and the event is posted
        // for the one real change.
        toggle->click();
        QVERIFY(toggle->isChecked());
        QCOMPARE(test::postedEvents("vas_backupcenter_switch").size(), 1);
        ZBackupCenterHelper::setEnableBackup(true);
    }

    void fourthCrashWhileOpeningSuggestsReinstalling()
    {
        Page page;
        auto *widget = page.fill(new ZDrovBackupCrashWidget(&page));
        for (int crash = 1; crash <= 4; ++crash) {
            // Written anew for each crash, because showing the page for a new crash can use the
            // value up, as the next test shows for another component.
            ZDrovBaseSettings().setValue("6.0/ardo/Application Settings/ResolveType", 11);
            widget->showCrashPage(true);
            // A repeated show with false must not count as a crash. If it did, the fourth call
            // would fall into round two and the advice would come too early.
            widget->showCrashPage(false);
            QCOMPARE(label(widget, "reinstall") != nullptr, crash == 4);
        }
    }

    /// The crash-time flags stay for the process that crashed while the page's own has no id to match.
    void presentationGuidanceNeedsTheCrashedProcess()
    {
        test::setSwitches({{"SlydRunFailCrashUI", true}});
        ZDrovBaseSettings settings;
        settings.setValue("6.0/slyd/Application Settings/ResolveType", 33);
        // This process id matches no running page, so the flags stored with it cannot be claimed
        // by the page under test.
        settings.setValue("6.0/slyd/Application Settings/crash_pid", -1);
        settings.setValue("6.0/slyd/Application Settings/docissaving", 1);
        Page page(ZDrovPage::pageSlyd);
        auto *widget = page.fill(new ZDrovBackupCrashWidget(&page));
        widget->showCrashPage(true);
        QVERIFY(test::postedEvents("pcslyd_performance_normalops_info").isEmpty());
        // The cause is used up by showing the page, while the flag checked next stays. Fresh
        // settings objects are used so that the stored state is read.
        QVERIFY(!ZDrovBaseSettings().contains("6.0/slyd/Application Settings/ResolveType"));
        QCOMPARE(ZDrovBaseSettings().value("6.0/slyd/Application Settings/docissaving").toInt(), 1);
        // The flag and the process id are left over on purpose by the page, so the test has to
        // remove them itself.
        ZDrovBaseSettings().remove("6.0/slyd/Application Settings/docissaving");
        ZDrovBaseSettings().remove("6.0/slyd/Application Settings/crash_pid");
    }

    void categories()
    {
        const auto slyd = [](int number) { return CrashCategory{ZDrovPage::pageSlyd, number}; };
        // The switch holds an object, not a plain value; the help address of number 33 is read
        // from its "url".
        test::setSwitches({{"SlydCrashClrExceptionHelpLink", QJsonObject{{"url", "https://help.test/a"}}}});
        QVERIFY(slyd(4).message().isEmpty() && slyd(17).message().contains("plugin \"FastPDF\""));
        QCOMPARE(slyd(33).helpUrl(), "https://help.test/a");
        // No crash number, here 0, gives no link key at all, whereas 40 falls back to
        // "link_unknown". Having a key and being resolvable are asked separately.
        QVERIFY(slyd(0).resolveLinkKey().isEmpty() && !slyd(512).isResolvable());
        QCOMPARE(slyd(40).resolveLinkKey(), "link_unknown");
    }

    void opensOnlySafeAddressesAndTheMissingFilesFolder()
    {
        // Without the service an address opens as it is.
        drovApp->cloudService()->setChannel(nullptr);
        QStringList opened;
        const os::Opener before = os::setOpener([&](const QString &target) {
            opened << target;
            return true;
        });
        // A guard, because each failing check below returns early, and the opener refers to the
        // local list.
        const auto restore = qScopeGuard([&] { os::setOpener(before); });
        test::setSwitches({{"IEOpenUrl", true}});
        // The final comparison proves that this one is dropped: the list starts with the web
        // address.
        openUrlWithAutoLogin("file:///etc/passwd");
        openUrlWithAutoLogin("https://help.test/a");

        const QTemporaryDir folder;
        Page page;
        auto *widget = page.fill(new ZDrovNotFoundWidget(&page));
        // A bare file name has no folder to go to, so the link must not be offered.
        showNotFound(page, widget, "gone.docx");
        QVERIFY(!label(widget, "Open File Path"));
        // The folder exists though the file in it does not; the link opens that folder, not the
        // missing file.
        showNotFound(page, widget, folder.filePath("gone.docx"));
        QVERIFY(label(widget, "Open File Path"));
        QTest::mouseClick(label(widget, "Open File Path"), Qt::LeftButton);
        QCOMPARE(opened, (QStringList{"https://help.test/a", folder.path()}));
    }

    /// Every icon must resolve. The pictures are for people to look at.
    void drawsInBothThemes()
    {
        for (const QString skin : {"2019white", "2019white_dark"}) {
            drovApp->drovSkin()->switchSkin(skin, true, true, false);
            Page page;
            auto *local = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
            add(local, 1, "/home/ada/Report.docx");
            auto *cloud = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
            add(cloud, 1, "Budget.xlsx", true, "7");
            notify(cloud, 60, 300000);
            auto *failed = page.fill(new ZDrovWindowLoadingWidget(&page, page.type(), false));
            // Without a file id the download fails at once, which gives the failed page without
            // any notice.
            add(failed, 1, "Budget.xlsx", true);
            // Jumps to the end of the error animation, so the picture does not depend on how much
            // time has passed.
            failed->findChild<ZDrovRingsProgressBar *>()->setFrame(79);
            auto *crash = page.fill(new ZDrovBackupCrashWidget(&page));
            crash->showCrashPage(true);
            auto *launch = page.fill(new ZDrovLacunchFailCrashWidget(&page));
            launch->showCrashPage(true);
            auto *missing = page.fill(new ZDrovNotFoundWidget(&page));
            showNotFound(page, missing, "/home/ada/Report.docx");
            // Lets layouts and posted events take effect before the pictures are taken.
            QCoreApplication::processEvents();

            // Two columns by three rows: picture 3, the crash page, lands in column 3 % 2 = 1 and
            // row 3 / 2 = 1. All six widgets lie over each other in one page, but grab() draws
            // each by itself.
            QImage sheet(page.width() * 2, page.height() * 3, QImage::Format_RGB32);
            QPainter painter(&sheet);
            const QWidgetList pages{local, cloud, failed, crash, launch, missing};
            for (int i = 0; i < pages.size(); ++i)
                painter.drawPixmap(i % 2 * page.width(), i / 2 * page.height(), pages[i]->grab());
            test::savePicture(sheet, "loadingpages-" + skin);
        }
    }
};

DROV_APP_TEST_MAIN(TestLoadingPages, test::ShellApplication)
#include "tst_loadingpages.moc"
