/*
 * Tests what the user sees of an update: the button's icon and count of days, the automatic pop,
 * the pages and texts of the panel, and the pill on the tab bar. A test typically writes the
 * updater's record into the settings under "updateinfo", builds a front end or a panel, drives it
 * with progress, statuses or presses, and reads back pages, texts, signals and posted events.
 * Those settings are cleared before each test, and the choice between the optimised and the
 * classic upgrade is written before the panel is built. The application, its skin and the update
 * proxy outlive a test.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitecheckbox.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "os/x11/windowmessages.h"
#include "style/skin/zdrovskin.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdatebase.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zlisteningwindowforupdateddata.h"
#include "update/frontend/zupgradebtnontabbar2024.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "zrt/info.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include "support/atscale.h"
#include "support/desktop.h"
#include "support/files.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

// Lets a QVariant hold the enum, which the tests need when they read a status back from a spy with
// value<UpdateStatus>().
Q_DECLARE_METATYPE(UpdateStatus)

namespace {

// The panel's text for a built-in one, in the language that the test runs in.
QString shown(const QString &source)
{
    // A text that has no translation comes back as it went in, so a notice's own words can go
    // through here as well as built-in ones.
    return QCoreApplication::translate("ZDrovUpgradeBtnPopPanel", source.toUtf8().constData());
}

// A reason's text as it reads, without the marks that hold a shown path on one line.
QString readable(QString text)
{
    // Takes out the word joiners and turns no-break spaces into plain ones. The text is passed by
    // value, so the label's own text keeps its marks for breakInShownPath(), which needs them.
    return text.remove(QChar(0x2060)).replace(QChar(0x00a0), ' ');
}

// Where the label may break a line inside a path that it shows as "…/name", which runs to the next plain space; -1
// where it may not.
int breakInShownPath(const QString &text)
{
    // The finder works on the text with its marks still in it. Pass label->text() itself and not
    // what readable() returns, or the check would judge a text that the label does not show.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    // Looks at each shown path in turn, since a reason can hold two, as "into …/versions: No space
    // left on device (…/x)" does. The search goes on one character after the last find, so it
    // ends.
    for (int at = text.indexOf(QStringLiteral("\u2026/")); at >= 0;
         at = text.indexOf(QStringLiteral("\u2026/"), at + 1)) {
        // The path ends at the next plain space or, where none follows, at the end of the text. A
        // no-break space does not end it, so "…/ardo suite" joined by one counts as a single path
        // and is checked up to its last word.
        const int end = text.indexOf(' ', at) < 0 ? text.size() : text.indexOf(' ', at);
        lines.setPosition(at);
        // The first place after the path's start where a line may break. A place at or beyond the
        // end of the path does no harm, so it is not reported, and the loop goes on to the next
        // path.
        if (const int next = lines.toNextBoundary(); next > at && next < end)
            return next;
    }
    return -1;
}

// The base with the switches that the remote configuration would set.
class FrontEnd : public ZDrovArdoUpdateBase
{
public:
    // The optimised upgrade is the default here, as it is where the record says nothing. There is
    // no parent, so each test owns its front end on the stack.
    explicit FrontEnd(bool optimize = true)
        : ZDrovArdoUpdateBase(nullptr)
        , m_optimize(optimize)
    {
    }

    // Answers from the member on each call, so a test can switch a living front end to the classic
    // upgrade without touching the record. A panel that a test builds by itself does not see this:
    // for that one setOptimizedUpgrade() writes the setting.
    bool isUpgradeOptimize() const override { return m_optimize; }
    bool checkHasPreUpdate() const override { return m_preUpdate; }

    // Turns the warning on or off and sets after how many days it comes. With a limit of 0 it is
    // due even before a count has begun, since 0 days have then passed already.
    void setWarningSwitch(bool on, int days)
    {
        m_updateIconColorSwitch = on;
        m_updateIconColorDays = days;
    }

    // Public and not const, since a test flips it halfway to see the warning go.
    bool m_optimize;
    // A pre-update lifts the interval between automatic pops; checkPopupConditions() gets this
    // answer through the override above.
    bool m_preUpdate = false;
};

// Counts who listens to a signal of the application.
struct ApplicationPeek : ZDrovApplication
{
    using QObject::receivers;
};

// When the button of the offer first showed.
constexpr char ShownSince[] = "updateinfo/cacheStatusInfo/upgradeShownLastTime";

// Runs before each test and each data row, so no row sees the pop time, the mode or the status
// that an earlier one stored.
void clearUpdateSettings()
{
    // Names the group, not one value: the "Pop" settings and the "cacheStatusInfo" record both lie
    // below it. Keys outside it, such as those under "Application Settings", stay, and a test that
    // needs them gone removes them itself.
    zrt::ZCommonSettings().remove(QStringLiteral("updateinfo"));
}

// The updater's record tells whether the upgrade is the optimised one; it is unless the record says "false".
void setOptimizedUpgrade(bool on)
{
    // Call this before building a panel, as the tests do: the panel has its downloading and
    // installing pages in the optimised form and lacks them in the classic one.
    zrt::ZCommonSettings settings;
    // Removes the key instead of storing "true", so the tests of the optimised form run on the
    // default that an untouched record gives.
    if (on)
        settings.remove("updateinfo/cacheStatusInfo/isUpgradeOptimize");
    else
        settings.setValue("updateinfo/cacheStatusInfo/isUpgradeOptimize", "false");
}

// The first label of the page that wraps its words, which is the one with the running text. The
// page must exist on the panel: a classic panel has a null widget for the downloading and the
// installing page.
ZLiteLabel *pageText(const ZDrovUpgradeBtnPopPanel &panel, UpgradePageType page)
{
    for (ZLiteLabel *label : panel.pageWidget(page)->findChildren<ZLiteLabel *>()) {
        // Skips labels of one line, such as a title.
        if (!label->wordWrap())
            continue;
        return label;
    }
    // Null tells that the page holds no label that wraps.
    return nullptr;
}

// Packs a notice the way the feed stores it in "PopContent": JSON in base64, with three characters
// exchanged.
QString popContent(const QByteArray &json)
{
    QByteArray encoded = json.toBase64();
    // Here '+' becomes '_' and '/' becomes '-', the other way round than in the usual URL-safe
    // alphabet, so Qt's Base64UrlEncoding option cannot take the place of these calls. The fill is
    // kept, as '.': the notice of 64 bytes in classicPanelTexts_data() encodes to 88 characters,
    // of which the last two are "..".
    encoded.replace('+', '_').replace('/', '-').replace('=', '.');
    // Base64 and the exchanged characters are all ASCII, so nothing is lost here; letters beyond
    // ASCII in the notice are inside the encoded bytes.
    return QString::fromLatin1(encoded);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// "_data" gives the rows for the one that it is named after. A failed check returns from its slot
// at once, so whatever a test must put back has to be put back before its checks, or by a guard.
class UpdateFrontEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The type is registered once, before the first spy on a signal that carries an UpdateStatus
    // is made.
    void initTestCase() { qRegisterMetaType<UpdateStatus>(); }
    void init() { clearUpdateSettings(); }

    void iconFollowsTheButtonState_data()
    {
        // The status is kept as the enum's number, which the test casts back; each row's name says
        // what state the number is.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("loading");
        QTest::newRow("normal") << 1 << false << "update_normal_zd" << false;
        QTest::newRow("started") << 3 << false << "loading_zd" << true;
        QTest::newRow("downloading") << 6 << false << "loading_zd" << true;
        QTest::newRow("installing") << 7 << false << "loading_zd" << true;
        QTest::newRow("installed") << 4 << false << "update_normal_zd" << false;
        // The limit turns the icon orange where nothing is under way: statuses 1 and 5 change,
        // while a download, status 6, keeps its loading icon however long the offer has waited.
        QTest::newRow("waited too long") << 1 << true << "nav_update365_loading_orange" << false;
        QTest::newRow("downloading, waited too long") << 6 << true << "loading_zd" << true;
        QTest::newRow("failed, waited too long") << 5 << true << "nav_update365_loading_orange" << false;
    }

    void iconFollowsTheButtonState()
    {
        QFETCH(QString, icon);
        QFETCH(bool, loading);
        QFETCH(int, status);
        QFETCH(bool, warning);
        FrontEnd front;
        // No count has begun, so only a limit of 0 days is reached at once.
        front.setWarningSwitch(warning, 0);
        // The signal carries the name of the icon and whether it is a loading one. The spy comes
        // after the warning is set, so the one signal counted is the one that the change of status
        // sends.
        QSignalSpy icons(&front, &ZDrovArdoUpdateBase::signalUpdateIcon);
        front.onChangeUpgradeIcon(UpdateStatus(status));
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0][0].toString(), icon);
        QCOMPARE(icons[0][1].toBool(), loading);
        // The loading state that the front end remembers must be the one that it announced, or the
        // button and later questions about it would disagree.
        QCOMPARE(front.isUpgradeButtonLoadingStatus(), icons[0][1].toBool());
        QCOMPARE(int(front.getUpgradeStatus()), status);
    }

    // The days begin when an offer's button may first show; a count asked for while none may show begins nothing,
    // so that a later offer does not count from before it came.
    void theFirstCountOfDaysOfAnOfferStartsIt()
    {
        FrontEnd front;
        front.setWarningSwitch(true, 5);
        // This getter also writes: it stores the first moment when it finds none and the button
        // may show. Here the button may not, so it answers 0 and leaves the record alone, which
        // the check of ShownSince below proves.
        QCOMPARE(front.getUpgradeBtnHasShowDays(), 0);
        QVERIFY(!front.checkUpgradeBtnNeedWarning());
        QVERIFY(!zrt::ZCommonSettings().contains(ShownSince));

        // Taken before the button is allowed to show, so the stored time can be equal to it or
        // later, also when the clock passes a second in between.
        const qint64 offered = QDateTime::currentSecsSinceEpoch();
        front.setUpgradeButtonAllowToShow(true);
        // The same call as above now starts the count: still 0 days, but with a time in the
        // record.
        QCOMPARE(front.getUpgradeBtnHasShowDays(), 0);
        QVERIFY(zrt::ZCommonSettings().value(ShownSince).toLongLong() >= offered);

        const qint64 sixDaysAgo = QDateTime::currentDateTime().addDays(-6).toSecsSinceEpoch();
        // Puts an earlier start over the one just stored. The front end reads the record anew on
        // each question, so the same object now answers 6 without being built again.
        ZDrovArdoUpdateBase::saveCacheStatusInfoValue("upgradeShownLastTime", sixDaysAgo);
        QCOMPARE(front.getUpgradeBtnHasShowDays(), 6);
        // 6 days against a limit of 5, so the warning is due.
        QVERIFY(front.checkUpgradeBtnNeedWarning());
        // The days and the limit stay as they are; the classic upgrade alone is enough to keep the
        // warning away.
        front.m_optimize = false;
        QVERIFY(!front.checkUpgradeBtnNeedWarning());
    }

    void automaticPopupConditions_data()
    {
        // In these rows an invalid QVariant means that the setting is left out, and -1 for the
        // days that no pop has been recorded. That keeps "absent" apart from 0, which is a real
        // value for both the days and the interval.
        QTest::addColumn<bool>("optimize");
        QTest::addColumn<QVariant>("popMode");
        QTest::addColumn<int>("daysSincePop");
        QTest::addColumn<QVariant>("interval");
        QTest::addColumn<bool>("preUpdate");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason");
        const QVariant none;
        // With no mode stored, the kind of upgrade decides: the optimised one pops, and the
        // classic one in the next row does not.
        QTest::newRow("mode absent, optimised") << true << none << -1 << none << false << true << "All conditions met";
        QTest::newRow("mode absent, classic")
            << false << none << -1 << none << false << false << "Pop mode is not auto";
        QTest::newRow("mode manual") << true << QVariant("manual") << -1 << none << false << false
                                     << "Pop mode is not auto";
        // With no interval stored, 7 days are asked for, as the reason says.
        QTest::newRow("popped today") << true << QVariant("auto") << 0 << none << false << false
                                      << "Time interval not met, days: 0, required: 7";
        // 6 days would fall short of the usual 7, so this row passes only if the stored 5 is used.
        QTest::newRow("popped 6 days ago, 5 asked")
            << true << QVariant("auto") << 6 << QVariant(5) << false << true << "All conditions met";
        // An interval of 0 allows a pop on the same day: 0 days have passed and 0 are asked for.
        QTest::newRow("interval 0") << true << QVariant("auto") << 0 << QVariant(0) << false << true
                                    << "All conditions met";
        // The same settings as in "popped today", which is refused; the pre-update is the one
        // difference.
        QTest::newRow("pre-update lifts the interval")
            << true << QVariant("auto") << 0 << none << true << true << "All conditions met";
    }

    void automaticPopupConditions()
    {
        QFETCH(bool, optimize);
        QFETCH(bool, preUpdate);
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        QFETCH(QVariant, popMode);
        QFETCH(int, daysSincePop);
        QFETCH(QVariant, interval);
        // The settings are filled before the front end is built, and the same object reads them
        // again at the end, when it must see what the front end has written meanwhile.
        zrt::ZCommonSettings settings;
        if (popMode.isValid())
            settings.setValue("updateinfo/Pop/PopMode", popMode);
        // Stored in seconds since the epoch. For -1 nothing is written, so the interval has no
        // earlier pop to count from.
        if (daysSincePop >= 0)
            settings.setValue("updateinfo/Pop/PopTime",
                              QDateTime::currentDateTime().addDays(-daysSincePop).toSecsSinceEpoch());
        if (interval.isValid())
            settings.setValue("updateinfo/Pop/PopInterval", interval);

        FrontEnd front(optimize);
        front.m_preUpdate = preUpdate;
        // The check gives its answer with a reason, and it may store the mode on the way, so
        // asking is not free of effects: with no mode set, the optimised upgrade leaves one in
        // "PopMode" and the classic upgrade leaves the key absent.
        const ZDrovArdoUpdateBase::PopupConditionResult result = front.checkPopupConditions();
        QCOMPARE(result.ok, ok);
        // The reason is compared word for word, with its numbers, so a row fails also when the
        // right answer comes from the wrong condition.
        QCOMPARE(result.reason, reason);
        // The optimised upgrade makes pops automatic unless told otherwise.
        if (!popMode.isValid())
            QCOMPARE(settings.contains("updateinfo/Pop/PopMode"), front.m_optimize);
    }

    void theAutomaticPopupIsTriedOncePerFrontEnd()
    {
        FrontEnd front;
        // Not yet allowed to show: the one attempt is used up all the same.
        front.checkAndTriggerUpgradeAutoPopup();
        // From here on the first front end is set up just as the second one below, so the attempt
        // already spent is what keeps it from popping.
        front.setUpgradeButtonAllowToShow(true);
        front.ensurePopPanelCreate();
        QSignalSpy pops(&front, &ZDrovArdoUpdateBase::signalShowRightTitleBarUpgradePopup);
        front.checkAndTriggerUpgradeAutoPopup();
        QCOMPARE(pops.size(), 0);

        // Shows that the silence above does not come from the settings: a new front end in the
        // same process still has its attempt, and pops once.
        FrontEnd second;
        second.setUpgradeButtonAllowToShow(true);
        second.ensurePopPanelCreate();
        QSignalSpy secondPops(&second, &ZDrovArdoUpdateBase::signalShowRightTitleBarUpgradePopup);
        second.checkAndTriggerUpgradeAutoPopup();
        QCOMPARE(secondPops.size(), 1);
    }

    void silencedRemindersShowNothing()
    {
        // Reminders can be silenced only where this switch allows it, so the test needs both the
        // switch and the user's setting of 1 below.
        test::writeFile(zrt::zcmc::userFilePath(), R"({"SupportCloseAutoUpdateRemind": true})");
        // The switches are read from the file on request; without the reload the new one would not
        // be in force.
        zrt::zcmc::reload();
        zrt::ZCommonSettings().setValue("updateinfo/DisableAutoUpdateRemind", 1);
        FrontEnd front;
        front.setUpgradeButtonAllowToShow(true);
        front.ensurePopPanelCreate();
        QSignalSpy pops(&front, &ZDrovArdoUpdateBase::signalShowRightTitleBarUpgradePopup);
        front.checkAndTriggerUpgradeAutoPopup();
        // The panel is asked for directly too, not just by the automatic attempt, and must stay
        // hidden in both cases.
        QWidget anchor;
        front.showUpdatePopupPanel(&anchor, UpgradePopTitleBar, true);
        // The file goes, and the switches are read again, before the results are compared: a
        // failed comparison leaves the function at once, and the switch would stay on for the
        // tests that follow.
        QVERIFY(QFile::remove(zrt::zcmc::userFilePath()));
        zrt::zcmc::reload();
        QCOMPARE(pops.size(), 0);
        QVERIFY(front.getUpgradePopPanel()->isHidden());
    }

    void manyRestartRequestsConnectOnce()
    {
        auto *application = static_cast<ApplicationPeek *>(drovApp);
        // Others may listen to this signal already, so the test counts from what it finds.
        // QObject::receivers() takes the signal in the text form that SIGNAL() makes.
        const int before = application->receivers(SIGNAL(lastMainWindowAboutToClose()));
        FrontEnd front;
        for (int request = 0; request < 10; ++request)
            front.setupRestartOnLastWindowClose();
        // A second front end must not add a connection either: after eleven requests from two
        // objects the count is up by one. An earlier request in this process would already be part
        // of "before", and the sum would then be one too high.
        FrontEnd other;
        other.setupRestartOnLastWindowClose();
        QCOMPARE(application->receivers(SIGNAL(lastMainWindowAboutToClose())), before + 1);
    }

    // The updater broadcasts its progress to every top-level window; the unmapped listening window hears it.
    void theListeningWindowHearsTheUpdatersBroadcasts()
    {
        ZListeningWindowForUpdatedData listener(nullptr);
        // The window has an id though it is never shown; a broadcast needs a window to reach.
        QVERIFY(listener.windowId() != 0);
        QSignalSpy downloads(&listener, &ZListeningWindowForUpdatedData::downloadProgressReceived);
        QSignalSpy installs(&listener, &ZListeningWindowForUpdatedData::installProgressReceived);
        // The two messages carry their percentage in different places: the download's is the first
        // parameter, here 137, and the installation's is the second, here 42. The other
        // parameters, 5 and 3, differ from them so that a mix-up shows.
        QVERIFY(os::broadcastWindowMessage(os::registerWindowMessage("Msg_Ardo_ZUpdate_MainWnd_ReciveDownloadProgress"),
                                           137, 5));
        QVERIFY(os::broadcastWindowMessage(os::registerWindowMessage("Msg_Ardo_ZPacket_MainWnd_ReciveInstallProgress"),
                                           3, 42));
        // The messages arrive through the event loop, so the test waits for them instead of
        // looking at once.
        QTRY_COMPARE(downloads.size(), 1);
        QTRY_COMPARE(installs.size(), 1);
        // Passed on as they come: the panel halves them.
        QCOMPARE(downloads[0][0].toUInt(), 137u);
        QCOMPARE(installs[0][0].toUInt(), 42u);

        // A shell's own restart broadcast leaves its windows alone.
        const quint32 restart = os::registerWindowMessage("Msg_Ardo_Broadcast_UpdateSuccess_RestartArdo");
        // True means that the message was recognised and dealt with. The first parameter is the
        // sender's process id, here the test's own.
        QVERIFY(listener.handleMessage(restart, quint32(QCoreApplication::applicationPid()), 0));
        // A message that the window does not know is left for others, with false.
        QVERIFY(!listener.handleMessage(os::registerWindowMessage("Msg_Other"), 1, 1));
    }

    void theRestartEventIsPostedOnce()
    {
        FrontEnd front;
        ZUpdateInfo previous;
        previous.version_before = "12.1.0.1";
        previous.preupgrade = "nonpre";
        previous.source = "notice_pop";
        front.postArdoUpdateRestartEvent(previous);
        // The same call again, with the same data: the size of 1 below shows that it posted
        // nothing.
        front.postArdoUpdateRestartEvent(previous);
        const QList<QVariantMap> events = test::postedEvents("ardoupdate_restart");
        QCOMPARE(events.size(), 1);
        const QVariantMap fields = events.first();
        QCOMPARE(fields["version_before"].toString(), QString("12.1.0.1"));
        // The version after the update is the one that runs now; the caller supplies only the one
        // before.
        QCOMPARE(fields["version_after"].toString(), zrt::info::version());
        QCOMPARE(fields["update_result"].toString(), QString(zrt::info::version() == "12.1.0.1" ? "0" : "1"));
        QCOMPARE(fields["preupgrade"].toString(), QString("nonpre"));
        QCOMPARE(fields["source"].toString(), QString("notice_pop"));
    }

    void theRecoveryPageIsAskedForOnce()
    {
        zrt::ZCommonSettings settings;
        // These two keys lie outside "updateinfo", so init() does not clear them, and a value left
        // in them would let the checks below pass without the call.
        settings.remove("Application Settings/autorecoverpage");
        settings.remove("Application Settings/isNeedRestoreAutoRecoverpage");
        FrontEnd front;
        front.restartForMajorUpdate();
        // The source is noted before the restart so that the next process can report where the
        // update was started; removeUpgradeInfoFromReg() takes it away again.
        QCOMPARE(settings.value("updateinfo/cacheStatusInfo/source").toString(), QString("notice_pop"));
        QVERIFY(ZDrovArdoUpdateBase::getAutoRecoverPageFromReg());
        QVERIFY(settings.value("Application Settings/isNeedRestoreAutoRecoverpage").toBool());
        front.removeUpgradeInfoFromReg();
        QVERIFY(!settings.contains("updateinfo/cacheStatusInfo/source"));
    }

    // Without the update proxy the panel shows the classic upgrade.
    void classicPanelTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("button");
        // An empty text in the first column means that no notice is stored at all.
        QTest::newRow("built in") << QString() << "A new version has been released"
                                  << "The new version of ARDO Office is ready. Click to restart and update now."
                                  << "Restart using the new version";
        QTest::newRow("notice, URL-safe with '.' fill")
            << popContent(R"({"title":"Ardo 12.1?","content":"Faster>>","buttonContent":"Go"})") << "Ardo 12.1?"
            << "Faster>>"
            << "Go";
        // A notice replaces the built-in texts one by one: its content shows, while the missing
        // title and button keep theirs.
        QTest::newRow("notice without title")
            << popContent(R"({"content":"Only this"})") << "A new version has been released"
            << "Only this"
            << "Restart using the new version";
        // A notice that cannot be parsed counts as none: all three texts are the built-in ones,
        // with no error.
        QTest::newRow("not JSON") << QString("bm90IGpzb24.") << "A new version has been released"
                                  << "The new version of ARDO Office is ready. Click to restart and update now."
                                  << "Restart using the new version";
    }

    void classicPanelTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        // Both this and the notice must be in the settings before the panel is built below, which
        // takes its texts from them.
        setOptimizedUpgrade(false);
        if (!stored.isEmpty())
            zrt::ZCommonSettings().setValue("updateinfo/Pop/PopContent", stored);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        const ZUpgradeBtnPopContent main = panel.pageContent(UpgradePageMain);
        QCOMPARE(main.title, title);
        QCOMPARE(main.content, content);
        QCOMPARE(main.rightButton, button);
        // No row's notice touches this text, so it is the same in each of them. The box below
        // shows the same words.
        QCOMPARE(main.leftButton, shown("future autoupdate"));
        auto *box = panel.pageWidget(UpgradePageMain)->findChild<ZLiteCheckBox *>();
        QVERIFY(box);
        QCOMPARE(box->text(), shown("future autoupdate"));
        // The classic upgrade has no pages for the download and the installation.
        QVERIFY(!panel.pageWidget(UpgradePageDownloading));
        QVERIFY(!panel.pageWidget(UpgradePageUpdating));
    }

    // The remote texts of the usual form are not there: the feed's notice, which names the version, stands in for them.
    void optimisedPanelTakesTheFeedsNotice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("button");
        QTest::newRow("built in") << QString() << "Update Available"
                                  << "The new version has been launched,update for a fresh office experience!"
                                  << "Update Now";
        // A notice that holds nothing but the title, so the content and the button stay built in.
        QTest::newRow("the updater's title")
            << popContent(R"({"title":"ARDO Office 12.1.0.2"})") << "ARDO Office 12.1.0.2"
            << "The new version has been launched,update for a fresh office experience!"
            << "Update Now";
        QTest::newRow("a whole notice") << popContent(
            R"({"title":"Ardo 12.1","content":"Faster","buttonContent":"Go"})")
                                        << "Ardo 12.1"
                                        << "Faster"
                                        << "Go";
    }

    void optimisedPanelTakesTheFeedsNotice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, button);
        setOptimizedUpgrade(true);
        if (!stored.isEmpty())
            zrt::ZCommonSettings().setValue("updateinfo/Pop/PopContent", stored);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        const ZUpgradeBtnPopContent main = panel.pageContent(UpgradePageMain);
        // The expected texts go through the translation because some rows expect built-in ones;
        // those that come from a notice pass unchanged.
        QCOMPARE(main.title, shown(title));
        QCOMPARE(main.content, shown(content));
        QCOMPARE(main.rightButton, shown(button));
        // The left button stays as built in, even with the notice that brings a title, a content
        // and a button of its own.
        QCOMPARE(main.leftButton, QString("Background Update"));
    }

    // The reason says what the user can do, once; a path in it shows by its last name, spaces in its names
    // included, and the tooltip holds it whole. "{folder}" stands for a folder that holds "My Apps/ardo suite".
    void theFailureReasonNamesFoldersByName_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("shownReason");
        // The full stop after the path belongs to the sentence and must stay:
        // ".../lib/ardooffice." becomes "…/ardooffice.".
        QTest::newRow("a folder at the end")
            << "envlimit"
            << "Ask them for the new version. The suite runs from /home/someone/.local/opt/ardo-suite/lib/ardooffice."
            << "This installation cannot be updated."
            << "Ask them for the new version. The suite runs from \u2026/ardooffice.";
        // Two paths in one reason, each cut to its last name. The second stands in brackets, and
        // the closing one must not be taken for a part of the path.
        QTest::newRow("a folder and a file in brackets")
            << "installfail"
            << "The new version could not be written into /opt/ardo/versions: No space left on device "
               "(/opt/ardo/versions/.12.1.0.2.partial/lib/x). Free up space there and retry."
            << "Installation Failed."
            << "The new version could not be written into \u2026/versions: No space left on device (\u2026/x). Free "
               "up space there and retry.";
        QTest::newRow("the network") << "neterror"
                                     << "The update feed cannot be reached: connection refused. Check the network and "
                                        "retry."
                                     << "The update feed could not be used."
                                     << "The update feed cannot be reached: connection refused. Check the network "
                                        "and retry.";
        QTest::newRow("spaces in the folders' names")
            << "envlimit"
            << "Ask them for the new version. The suite runs from {folder}/My Apps/ardo suite."
            << "This installation cannot be updated."
            << "Ask them for the new version. The suite runs from \u2026/ardo suite.";
        QTest::newRow("a space in a folder's name, and a file there")
            << "installfail"
            << "The new version could not be written into {folder}/My Apps/versions: Permission denied "
               "({folder}/My Apps/versions/.12.1.0.2.partial/lib/x). Free up space there and retry."
            << "Installation Failed."
            << "The new version could not be written into \u2026/versions: Permission denied (\u2026/x). Free up "
               "space there and retry.";
        // Here the path is followed by words without any mark between them: "ardo suite" has to be
        // kept whole, and "has 2 MiB free" has to be left out of it.
        QTest::newRow("a space in a folder's name, words after it")
            << "notenoughspace"
            << "{folder}/My Apps/ardo suite has 2 MiB free. The new version takes 3 MiB there."
            << "Installation Failed."
            << "\u2026/ardo suite has 2 MiB free. The new version takes 3 MiB there.";
        // A folder's name is the user's own, and may look like markup.
        QTest::newRow("markup in a folder's name")
            << "downloadfail"
            << "The update feed /srv/<b>feeds</b>/<img src=x>.json cannot be read. Ask for it and retry."
            << "The update feed could not be used."
            << "The update feed \u2026/<img src=x>.json cannot be read. Ask for it and retry.";
        // A feed that cannot be read downloads nothing; a package that did not come failed its download.
        QTest::newRow("a refused feed") << "downloadfail"
                                        << "The update feed /srv/feed.json cannot be read: permission denied. Ask "
                                           "whoever set up this installation's updates where its feed lies."
                                        << "The update feed could not be used."
                                        << "The update feed \u2026/feed.json cannot be read: permission denied. Ask "
                                           "whoever set up this installation's updates where its feed lies.";
        QTest::newRow("a package cut short")
            << "downloadfail"
            << "The package did not download: connection closed. Check the network and retry."
            << "Download Failed."
            << "The package did not download: connection closed. Check the network and retry.";
        // The updater's reason says that a refused package was not installed, and the headline does not again.
        QTest::newRow("an unknown key") << "untrusted"
                                        << "The package is signed by a key that this installation does not trust, so "
                                           "it was not installed. A retry cannot help: ask the maker for a package "
                                           "signed with the maker's key, or install the new version by hand."
                                        << "The package is not trusted."
                                        << "The package is signed by a key that this installation does not trust, so "
                                           "it was not installed. A retry cannot help: ask the maker for a package "
                                           "signed with the maker's key, or install the new version by hand.";
        QTest::newRow("a faulty package") << "badpackage"
                                          << "The package holds an entry that may not be unpacked, so it was not "
                                             "installed. Ask the maker for a sound package."
                                          << "The package is faulty."
                                          << "The package holds an entry that may not be unpacked, so it was not "
                                             "installed. Ask the maker for a sound package.";
    }

    void theFailureReasonNamesFoldersByName()
    {
        QFETCH(QString, detail);
        QFETCH(QString, reason);
        QFETCH(QString, headline);
        QFETCH(QString, shownReason);
        QTemporaryDir folder;
        // Only "My Apps/ardo suite" is really made. The "versions" folder that another row names,
        // and the file below it, do not exist, and their paths must be shortened all the same.
        QVERIFY(QDir().mkpath(folder.path() + "/My Apps/ardo suite"));
        // Works on this run's copy of the row, so the marker stays in the table. The tooltip is
        // later compared with this filled-in reason.
        reason.replace("{folder}", folder.path());
        setOptimizedUpgrade(true);
        zrt::ZCommonSettings().setValue("updateinfo/cacheStatusInfo/ardoUpdateStatus", "UpdateError");
        zrt::ZCommonSettings().setValue("updateinfo/cacheStatusInfo/ardoUpdateStatusReason", reason);
        // The proxy is one for the whole process, and init() does not reset it, so a test that
        // shows a reason sets the detail itself before it builds its panel.
        ZDrovArdoUpdateProxy::instance()->setUpdateErrorDetail(detail);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        panel.setCurrentUpgradePage(UpgradePageFailed);
        // Found by its object name, since the page has other labels as well.
        auto *label = panel.findChild<ZLiteLabel *>("ZDrovUpgradeBtnPopPanel_failed_reason");
        QVERIFY(label && !label->isHidden());
        QCOMPARE(readable(label->text()), shownReason);
        // The marks that readable() strips are what keeps a path on one line, so this check takes
        // the label's raw text.
        QCOMPARE(breakInShownPath(label->text()), -1);
        // The tooltip, read as the toolkit reads it, says the reason as it stands.
        const QString tip = label->toolTip();
        // Qt decides by mightBeRichText() whether it shows a tooltip as HTML, and the test follows
        // that choice. A folder named "<b>feeds</b>" would lose its tags if it went into HTML as
        // it is; read back as plain text, the tooltip must give the reason letter for letter.
        QCOMPARE(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip, reason);
        QList<ZLiteLabel *> texts;
        for (ZLiteLabel *text : panel.pageWidget(UpgradePageFailed)->findChildren<ZLiteLabel *>()) {
            // findChildren() goes down through all levels, so labels inside other widgets of the
            // page are left out by their parent, and the reason by itself. The first that remains
            // is the headline.
            if (text->parentWidget() == panel.pageWidget(UpgradePageFailed) && text != label)
                texts << text;
        }
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.first()->text(), shown(headline));
        const QString page = texts.first()->text() + ' ' + label->text();
        // Headline and reason are read together, as the user sees them. A headline such as
        // "Download Failed.Please retry." above a reason that ends in "and retry." would count 2
        // and fail.
        QVERIFY2(page.count("retry", Qt::CaseInsensitive) <= 1, qPrintable(page));
        QVERIFY2(page.count("not installed") <= 1, qPrintable(page));
    }

    // A name wider than the reason's line is cut in its middle to the line's width, and keeps both its ends.
    void aNameWiderThanTheLineShowsItsEnds()
    {
        // 84 characters, far wider than the line, with an end that differs from the rest so that
        // it can be recognised after the cut.
        const QString name = QString(80, 'n') + "-end";
        const QString reason = "Ask them for the new version. The suite runs from /opt/" + name + ".";
        setOptimizedUpgrade(true);
        zrt::ZCommonSettings().setValue("updateinfo/cacheStatusInfo/ardoUpdateStatus", "UpdateError");
        zrt::ZCommonSettings().setValue("updateinfo/cacheStatusInfo/ardoUpdateStatusReason", reason);
        ZDrovArdoUpdateProxy::instance()->setUpdateErrorDetail("envlimit");
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        panel.setCurrentUpgradePage(UpgradePageFailed);
        auto *label = panel.findChild<ZLiteLabel *>("ZDrovUpgradeBtnPopPanel_failed_reason");
        QVERIFY(label);
        const QString start = "Ask them for the new version. The suite runs from \u2026/";
        const QString text = readable(label->text());
        // Two ellipses are expected: the one in "…/", which stands for the folders left out, and
        // the one where the name itself is cut. The full stop of the sentence still follows the
        // name.
        QVERIFY2(text.startsWith(start + "nnn") && text.endsWith("-end.") && text.count(QChar(0x2026)) == 2,
                 qPrintable(text));
        // The start ends in the two characters "…/", so going back by 2 makes the piece begin at
        // the path. The position comes from the readable text but is used on the raw one, which
        // holds as long as no joiner stands before the path.
        const QString path = label->text().mid(start.size() - 2);
        // Measured in the label's own font and with the full stop, so the piece that must not
        // break does fit on one line.
        QVERIFY2(label->fontMetrics().horizontalAdvance(path) <= label->contentsRect().width(), qPrintable(path));
        QCOMPARE(breakInShownPath(label->text()), -1);
        // This reason holds nothing that looks like markup, so the tooltip is the plain text
        // itself.
        QCOMPARE(label->toolTip(), reason);
    }

    void failedPageTexts_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("retry");
        // The details are matched without regard to case: the rows mix "downloadfail" with
        // "EnvLimit" and "NetError".
        QTest::newRow("downloadfail") << "downloadfail" << 1 << "Download Failed.Please retry." << true;
        QTest::newRow("installfail") << "installfail" << 2 << "Installation Failed. Please retry." << true;
        // An installation that is not laid out for updates stays so.
        QTest::newRow("envlimit") << "EnvLimit" << 3 << "This installation cannot be updated." << false;
        QTest::newRow("neterror") << "NetError" << 4 << "Download Failed.Please check your network and retry." << true;
        QTest::newRow("notenoughspace") << "notenoughspace" << 5
                                        << "Installation Failed. Please free up space on your computer and retry."
                                        << true;
        // Fetching a package that is not trusted again cannot help.
        QTest::newRow("untrusted") << "Untrusted" << 0 << "The package is not trusted, so it was not installed."
                                   << false;
        // Nor can fetching a package again that holds what may not be installed.
        QTest::newRow("badpackage") << "badpackage" << 0 << "The package is faulty, so it was not installed." << false;
        // A detail that is not known, and an empty one, fall back to number 0, a general text and
        // a retry. "Untrusted" and "badpackage" have the number 0 too, so the number does not tell
        // them apart from these; the text and the retry go by the detail itself.
        QTest::newRow("unknown") << "unknown" << 0 << "Upgrade Failed.Please retry." << true;
        QTest::newRow("empty") << "" << 0 << "Upgrade Failed.Please retry." << true;
    }

    void failedPageTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        QFETCH(bool, retry);
        // These three are static and need neither a panel nor a record, so the rows test the
        // mapping alone.
        QCOMPARE(ZDrovUpgradeBtnPopPanel::errorDetailNumber(detail), number);
        QCOMPARE(ZDrovUpgradeBtnPopPanel::failedPageText(detail), shown(text));
        QCOMPARE(ZDrovUpgradeBtnPopPanel::retryCanHelp(detail), retry);
    }

    void optimisedBuiltInTexts()
    {
        const auto main = ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePageMain, true);
        QCOMPARE(main.title, QString("Update Available"));
        QCOMPARE(main.leftButton, QString("Background Update"));
        QCOMPARE(main.rightButton, QString("Update Now"));
        QCOMPARE(ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePageSuccess, true).title,
                 QString("New Version Installed"));
        // The page for an update downloaded beforehand has the same title as the offer, not that
        // of an update that is done.
        QCOMPARE(ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePagePreUpdateSuccess, true).title,
                 QString("Update Available"));
        // This text is put together from parts with something between them, so the test looks at
        // its beginning and its end and leaves the middle open.
        const auto failed = ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePageFailed, false);
        QVERIFY(failed.content.startsWith(
            shown("An exception occurred when installing the new Ardo version, you can click retry or go to")));
        QVERIFY(failed.content.endsWith(shown("to download it.")));
        QCOMPARE(ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePageUpdating, true).content,
                 shown("New version installing..."));
    }

    void eachPageSetsTheButtonState()
    {
        setOptimizedUpgrade(false);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        QSignalSpy states(&panel, &ZDrovUpgradeBtnPopPanel::signalUpdateIcon);
        panel.setCurrentUpgradePage(UpgradePageFailed);
        panel.setCurrentUpgradePage(UpgradePageSuccess);
        panel.setCurrentUpgradePage(UpgradePageMain);
        // The page changes with each of the three calls, as the offer's page comes last and not
        // first, and each change sends one state.
        QCOMPARE(states.size(), 3);
        QCOMPARE(states[0][0].value<UpdateStatus>(), UpdateStatusFailed);
        QCOMPARE(states[1][0].value<UpdateStatus>(), UpdateStatusInstalled);
        QCOMPARE(states[2][0].value<UpdateStatus>(), UpdateStatusNormal);
        auto *stack = panel.findChild<QStackedWidget *>();
        // The remembered page and the widget on top of the stack are kept separately, so both are
        // checked.
        QCOMPARE(stack->currentWidget(), panel.pageWidget(UpgradePageMain));
        // The classic upgrade's panel does not follow the updater's statuses.
        panel.onArdoUpdateStatusChanged("UpdateError", "neterror");
        QCOMPARE(panel.currentUpgradePage(), UpgradePageMain);
        // The record was cleared before the test, so there is no new version to update to.
        QCOMPARE(panel.handleUpdate(), UpgradeWay::NoNewVersion);
    }

    void theTickedBoxChoosesAutomaticUpdates()
    {
        setOptimizedUpgrade(false);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        auto *box = panel.pageWidget(UpgradePageMain)->findChild<ZLiteCheckBox *>();
        box->setChecked(true);
        // The press stores the mode because the box is ticked, together with the place where the
        // choice was made.
        panel.onRestartBtn();
        zrt::ZCommonSettings settings;
        QCOMPARE(settings.value("updateinfo/UpdateMode").toString(), QString("auto"));
        QCOMPARE(settings.value("updateinfo/UpdateModeSource").toString(), QString("upgradebtnpoppanel"));

        // A user who had chosen it before keeps the source of that choice.
        settings.setValue("updateinfo/UpdateModeSource", "options");
        // "UpdateMode" is "auto" already by now, so this second press, with the box still ticked,
        // must leave the source as it is.
        panel.onRestartBtn();
        QCOMPARE(settings.value("updateinfo/UpdateModeSource").toString(), QString("options"));
        const QList<QVariantMap> pops = test::postedEvents("ardoupdate_notice_pop");
        // At least 2, for the two presses; events that other tests posted may be in the list as
        // well.
        QVERIFY(pops.size() >= 2);
        QCOMPARE(pops.last()["operate"].toString(), QString("upd"));
    }

    void optimisedPagesFollowTheUpdater_data()
    {
        // The pages are numbers of the enum: 1 is the offer, 2 installed, 3 failed, 4 the download
        // and 5 the installation. The install percentage is the one that the bar shows, over both
        // halves, and -1 means that no progress has come.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("installPercent");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("failedText");
        const int none = -1;
        QTest::newRow("download") << "StartDownload"
                                  << "" << none << 1 << 4 << "";
        QTest::newRow("install") << "StartInstall"
                                 << "" << none << 4 << 5 << "";
        QTest::newRow("installed") << "FinishedInstall"
                                   << "" << none << 5 << 2 << "";
        // The status is matched without regard to case.
        QTest::newRow("error in capitals")
            << "UPDATEERROR"
            << "neterror" << none << 4 << 3 << "Download Failed.Please check your network and retry.";
        QTest::newRow("error, no space") << "UpdateError"
                                         << "notenoughspace" << none << 5 << 3
                                         << "Installation Failed. Please free up space on your computer and retry.";
        QTest::newRow("error, untrusted package")
            << "UpdateError"
            << "untrusted" << none << 4 << 3 << "The package is not trusted, so it was not installed.";
        // An updater that is at work already is followed, not taken for a failure.
        QTest::newRow("an update under way, from the offer") << "UpdateError"
                                                             << "PatchRunning" << none << 1 << 4 << "";
        QTest::newRow("an update under way, while it installs") << "UpdateError"
                                                                << "PatchRunning" << none << 5 << 5 << "";
        QTest::newRow("start of update ignored") << "StartUpdate"
                                                 << "" << none << 1 << 1 << "";
        // The installer has ended with the bar at 60, short of 100, which counts as a failure. No
        // detail came with it, so the general text shows.
        QTest::newRow("installer ended short") << "FinishedUpdate"
                                               << "" << 60 << 5 << 3 << "Upgrade Failed.Please retry.";
        // At 100 nothing has failed, but this status does not show the installed page either;
        // "FinishedInstall" does that, as a row above shows.
        QTest::newRow("installer ended complete") << "FinishedUpdate"
                                                  << "" << 100 << 5 << 5 << "";
        // The same 60 as in the row that fails, but the page already tells that the update is
        // installed, and it is not taken back.
        QTest::newRow("installed page stays") << "FinishedUpdate"
                                              << "" << 60 << 2 << 2 << "";
    }

    void optimisedPagesFollowTheUpdater()
    {
        QFETCH(QString, status);
        QFETCH(QString, detail);
        QFETCH(int, installPercent);
        QFETCH(int, startPage);
        QFETCH(int, page);
        QFETCH(QString, failedText);
        setOptimizedUpgrade(true);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        QVERIFY(panel.pageWidget(UpgradePageDownloading));
        // The installer reports its own percentage, which fills the second half of the bar, so the
        // value wanted on the bar is turned back: 60 needs a report of 60 * 2 - 100 = 20, shown as
        // 50 + 20 / 2 = 60, and 100 needs 100.
        if (installPercent >= 0)
            panel.onInstallProgressChanged(installPercent * 2 - 100);
        // A download page is reached as in real use, by a first progress. Other pages are set
        // directly, except the installing one where the install progress above has opened it
        // already. In the row that starts on page 2, the progress opens page 5 first, and the page
        // is then set over it.
        if (startPage == UpgradePageDownloading)
            panel.onDownloadProgressChanged(10);
        else if (startPage != UpgradePageUpdating || installPercent < 0)
            panel.setCurrentUpgradePage(UpgradePageType(startPage));
        // Makes sure that the start is as the row says, or a row where the page stays could pass
        // without having tested anything.
        QCOMPARE(int(panel.currentUpgradePage()), startPage);

        panel.onArdoUpdateStatusChanged(status, detail);
        QCOMPARE(int(panel.currentUpgradePage()), page);
        auto *stack = panel.findChild<QStackedWidget *>();
        QCOMPARE(stack->currentWidget(), panel.pageWidget(UpgradePageType(page)));
        // Rows without a failure text end on another page, and the rest looks only at the failed
        // one.
        if (failedText.isEmpty())
            return;
        QCOMPARE(pageText(panel, UpgradePageFailed)->text(), shown(failedText));
        // Retry shows where it can help.
        const QList<QAbstractButton *> buttons = panel.pageWidget(UpgradePageFailed)->findChildren<QAbstractButton *>();
        const auto retry = std::find_if(buttons.begin(), buttons.end(),
                                        [](const QAbstractButton *button) { return button->text() == shown("Retry"); });
        QVERIFY(retry != buttons.end());
        // The panel is never shown here, so isVisible() would be false for any button;
        // isVisibleTo() tells whether it would show along with its page. For "untrusted" it must
        // not.
        QCOMPARE((*retry)->isVisibleTo(panel.pageWidget(UpgradePageFailed)),
                 ZDrovUpgradeBtnPopPanel::retryCanHelp(detail));
    }

    void progressFillsTheBarInTwoHalves()
    {
        setOptimizedUpgrade(true);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        QSignalSpy states(&panel, &ZDrovUpgradeBtnPopPanel::signalUpdateIcon);
        // Each of the two pages has a bar of its own, and the second goes on where the first one
        // stops.
        auto *download = panel.pageWidget(UpgradePageDownloading)->findChild<ZLiteProgressBar *>();
        auto *install = panel.pageWidget(UpgradePageUpdating)->findChild<ZLiteProgressBar *>();
        panel.onDownloadProgressChanged(37);
        QCOMPARE(panel.currentUpgradePage(), UpgradePageDownloading);
        // The download fills the first half, and the half is rounded down: 37 / 2 gives 18.
        QCOMPARE(download->value(), 18);
        panel.onDownloadProgressChanged(100);
        QCOMPARE(download->value(), 50);
        panel.onInstallProgressChanged(0);
        QCOMPARE(panel.currentUpgradePage(), UpgradePageUpdating);
        // The installation starts at 50 + 0 / 2 = 50, just where the download ended, so the bar
        // does not jump when the page changes.
        QCOMPARE(install->value(), 50);
        panel.onInstallProgressChanged(100);
        QCOMPARE(install->value(), 100);
        // One state per page change, not per percent.
        QCOMPARE(states.size(), 2);
        QCOMPARE(states[0][0].value<UpdateStatus>(), UpdateStatusDownloading);
        QCOMPARE(states[1][0].value<UpdateStatus>(), UpdateStatusInstalling);
        for (const UpgradePageType page : {UpgradePageDownloading, UpgradePageUpdating}) {
            panel.setCurrentUpgradePage(page);
            test::savePicture(panel.grab().toImage(), QString("upgradepanel_page%1").arg(int(page)));
        }
    }

    // The progress comes by window message and the status through the registry: a notice that the shell reads after
    // the end of the update leaves the page that tells it.
    void lateProgressLeavesTheEndPage()
    {
        setOptimizedUpgrade(true);
        for (const char *status : {"FinishedInstall", "UpdateError"}) {
            // A new panel for each status, since the first one stays on its end page.
            ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
            panel.onInstallProgressChanged(40);
            panel.onArdoUpdateStatusChanged(status, {});
            const UpgradePageType end = panel.currentUpgradePage();
            // Without this check a panel that never left the installing page would pass the
            // comparisons below.
            QVERIFY(end == UpgradePageSuccess || end == UpgradePageFailed);
            panel.onInstallProgressChanged(100);
            // Late progress of either kind may come, and each would open its own page if the end
            // page did not hold.
            panel.onDownloadProgressChanged(100);
            QCOMPARE(panel.currentUpgradePage(), end);
            QCOMPARE(panel.findChild<QStackedWidget *>()->currentWidget(), panel.pageWidget(end));
        }
    }

    void optimisedPanelTexts()
    {
        setOptimizedUpgrade(true);
        ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
        QCOMPARE(panel.pageContent(UpgradePageMain).title, QString("Update Available"));
        QCOMPARE(panel.pageContent(UpgradePageMain).rightButton, QString("Update Now"));
        QCOMPARE(pageText(panel, UpgradePageMain)->text(),
                 shown("The new version has been launched,update for a fresh office experience!"));
        // Every icon of the pages must resolve in both skins. The pictures are for people to look at.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        for (const QString skin : {"2019white", "2019white_dark"}) {
            // The panel was built before the switch, so its icons are drawn again under each skin
            // in one and the same object.
            drovApp->drovSkin()->switchSkin(skin, true, true, false);
            for (const UpgradePageType page :
                 {UpgradePageMain, UpgradePageSuccess, UpgradePageFailed, UpgradePageDownloading, UpgradePageUpdating,
                  UpgradePagePreUpdateSuccess}) {
                panel.setCurrentUpgradePage(page);
                // The scale is part of the name, so the run at double scale does not write over
                // the pictures of the usual one.
                test::savePicture(panel.grab().toImage(),
                                  QString("upgradepanel_%1_page%2_%3x").arg(skin).arg(int(page)).arg(scale));
            }
        }
        // The skin belongs to the application, which later tests share, so the white one is set
        // again.
        drovApp->drovSkin()->switchSkin("2019white", true, true, false);
    }

    // The same pages at double scale, which the toolkit reads once, as its process starts.
    void optimisedPanelTextsAtDoubleScale()
    {
        // The variable being set at all is enough, whatever its value, so a whole run that
        // somebody starts with a scale of their own skips this test too.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QSKIP("this process is the one at double scale");
        VERIFY_PASSES_AT_SCALE("optimisedPanelTexts", {"QT_SCALE_FACTOR", "2"});
    }

    void aClickPopsThePanelBelowItsAnchorAndASecondHidesIt()
    {
        setOptimizedUpgrade(false);
        FrontEnd front(false);
        QWidget anchor;
        anchor.setGeometry(200, 100, 80, 24);
        anchor.show();
        // The panel takes its place from the anchor, so the anchor has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // With true the panel counts as opened by a click, which the event below reports; the test
        // after this one passes false for a panel that comes by itself.
        front.popupPanel(&anchor, UpgradePopTitleBar, true);
        ZDrovUpgradeBtnPopPanel *panel = front.getUpgradePopPanel();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(panel->geometry().top() >= anchor.frameGeometry().top());
        const QList<QVariantMap> signs = test::postedEvents("ardoupdate_notice_sign");
        QVERIFY(!signs.isEmpty());
        QCOMPARE(signs.last()["operate"].toString(), QString("click"));
        QCOMPARE(signs.last()["status"].toString(), QString("before"));
        // The field is left out altogether for the classic upgrade, not sent empty.
        QVERIFY(!signs.last().contains("direct_upgrade"));
        QCOMPARE(test::postedEvents("ardoupdate_notice_pop_show").last()["status"].toString(), QString("before"));

        // Hovering opens only a download or an installation.
        front.setUpdatePanelAutoShow(false, &anchor, UpgradePopTitleBar);
        // The panel is on the offer's page, so the call for hovering changes nothing: it does not
        // close the panel that a click has opened.
        QVERIFY(panel->isVisible());

        for (const UpgradePageType page : {UpgradePageMain, UpgradePageSuccess, UpgradePageFailed}) {
            panel->setCurrentUpgradePage(page);
            // Lets the changes that the new page asked for happen before the picture is taken.
            QCoreApplication::processEvents();
            test::savePicture(panel->grab().toImage(), QString("upgradepanel_classic_page%1").arg(int(page)));
        }
        // The same call as the one that opened the panel. By now the panel shows the failed page,
        // the last of the loop, and the click hides it all the same.
        front.popupPanel(&anchor, UpgradePopTitleBar, true);
        QVERIFY(panel->isHidden());
        QCOMPARE(test::postedEvents("ardoupdate_notice_pop_close").last()["close_type"].toString(), QString("0"));
    }

    // A panel that came by itself gives way to the first press elsewhere, also to one in the margin where a
    // compositor blends its shadow, which goes on to the window beneath; a press on the panel keeps it.
    void aPanelThatCameByItselfGivesWayToAPressThroughItsShadow()
    {
        if (!ZLiteStyle::supportsTranslucentWindows())
            QSKIP("Without a compositor no window has a shadow");
        setOptimizedUpgrade(false);
        FrontEnd front(false);
        // A button as large as the area around the panel: its clicks tell whether a press went
        // through to the window beneath.
        QPushButton beneath("Beneath");
        beneath.setWindowFlag(Qt::FramelessWindowHint);
        beneath.setGeometry(60, 60, 900, 500);
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        QSignalSpy beneathClicks(&beneath, &QPushButton::clicked);
        // Owned by the window beneath, which deletes it. At 600, 40 inside a window that starts at
        // 60, 60, it leaves room for the panel and its shadow within that window.
        auto *anchor = new QWidget(&beneath);
        anchor->setGeometry(600, 40, 80, 24);
        anchor->show();

        front.popupPanel(anchor, UpgradePopTitleBar, false);
        ZDrovUpgradeBtnPopPanel *panel = front.getUpgradePopPanel();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QMargins margins = panel->findChild<ZLiteBoxShadow *>()->shadowMargins();
        // The presses below aim by this margin, so it must be wide enough to hit the shadow and
        // not its edge.
        QVERIFY2(margins.left() > 4, "the panel has no shadow beside its plate");
        const QRect whole = panel->frameGeometry();
        // Had the panel stuck out of the window, the press through its shadow could miss the
        // button, and the test would prove nothing.
        QVERIFY(beneath.frameGeometry().contains(whole));

        // 6 pixels inside the plate, just beyond the shadow, at half the panel's height.
        test::click(panel->mapToGlobal(QPoint(margins.left() + 6, panel->height() / 2)));
        // Nothing is expected to happen, so there is no change to wait for; the pause gives a
        // wrong hide or click the time to show itself.
        QTest::qWait(300);
        QVERIFY(panel->isVisible());
        QCOMPARE(beneathClicks.count(), 0);
        // The middle of the shadow on the left: with a margin of 10 it would be 5 pixels in from
        // the outer edge, inside the panel's window but outside its plate.
        test::click(QPoint(whole.left() + margins.left() / 2, whole.center().y()));
        QTRY_COMPARE(beneathClicks.count(), 1);
        QTRY_VERIFY(panel->isHidden());
        // Takes the pointer off the place where later tests open their windows, so that they do
        // not start with a hover.
        test::movePointer({0, 0});
    }

    void thePillKeepsItsStates()
    {
        ZUpgradeBtnOnTabBar2024 button(nullptr);
        button.setText("upgrade");
        // The usual colour is taken from the button itself, and the warning is then compared with
        // it, so a change of shade in the skin does not break the test.
        const QColor green = button.pillColor();
        QCOMPARE(green.alpha(), 255);
        button.setWarningState(true);
        QVERIFY(button.isWarningState());
        QVERIFY(button.pillColor() != green);
        button.setWarningState(false);
        QCOMPARE(button.pillColor(), green);

        const QSize normalMinimum = button.minimumSize();
        QVERIFY(normalMinimum.width() >= 56 && normalMinimum.height() >= 24);
        button.setLoadingState(true);
        // Without text the pill is to be as small as its icon, so loading drops the minimum, and
        // the end of loading has to bring back the very same one.
        QCOMPARE(button.minimumSize(), QSize(0, 0));
        button.setLoadingState(false);
        QCOMPARE(button.minimumSize(), normalMinimum);

        button.setIcon(ZDrawHelper::loadIcon("UpgradeButton_New", &button));
        button.resize(button.minimumSize().expandedTo(QSize(80, 24)));
        test::savePicture(button.grab().toImage(), "upgradebutton_pill");
        button.setWarningState(true);
        test::savePicture(button.grab().toImage(), "upgradebutton_pill_warning");

        // Loading, the pill gives way to the spinning icon that the tab bar sets.
        button.setText({});
        button.setIcon(ZDrawHelper::loadIcon("UpgradeButton_Loading24", &button));
        button.setIconSize(QSize(24, 24));
        // Must come before the resize to 32 by 32: with the minimum of at least 56 by 24 still in
        // force, the width would stay larger.
        button.setLoadingState(true);
        button.resize(32, 32);
        const QImage spinner = button.grab().toImage();
        test::savePicture(spinner, "upgradebutton_loading");
        // The corner stands for the background, since a ring in the middle of the button does not
        // reach it. The loop counts the pixels that differ from it.
        const QRgb background = spinner.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < spinner.height(); ++y) {
            for (int x = 0; x < spinner.width(); ++x)
                drawn += spinner.pixel(x, y) != background ? 1 : 0;
        }
        // A ring of 24 pixels across, not a sliver.
        QVERIFY2(drawn > 40, qPrintable(QString::number(drawn)));
    }
};

// Makes the program's main function, which runs this class within the shell's application. The
// class is declared in a source file, so the moc output has to be included after it.
DROV_APP_TEST_MAIN(UpdateFrontEndTest, test::ShellApplication)
#include "tst_updatefrontend.moc"
