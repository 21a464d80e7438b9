/*
 * Follows a campaign from its file to what the member badge does with it. The application's
 * handler reads the entry of the signed-in user, a test passes the resulting icon lists and
 * switches to a badge, and a click, a key or a screen reader's action then turns into an offer, a
 * dialog, a panel request or an address for the desktop. The tests share one account, one set of
 * recorded offers and one handler. A test that changes the user, the company or the file therefore
 * puts it back and loads again at its end, and those that count offers clear the record first.
 */
#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/privilege/zprivilegeresource.h"
#include "dozovov/privilege/zquorvinfileservice.h"
#include "headeravatar/badge/zdrovmemberbadgewidget.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "os/opener.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/tabfixture.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSignalSpy>
#include <QThreadPool>

// The campaign configuration of the account area, read from the operations platform's file, and the member badge
// that shows it.

namespace {

/// The account service's membership offer, which records what it is asked.
class Offers : public zacctoutsdk::IAccountService, public zacctoutsdk::IUnifyVipDlgBuilder
{
public:
    QList<QVariantMap> upgrades;
    /// Whether it offers its own dialog, and what that dialog was built of, in order.
    bool dialogs = false;
    // Nothing clears this list, so a second test that builds a dialog has to clear it first, or it
    // sees the steps of the earlier one as well.
    QStringList built;
    QWidget dialog;

    zacctoutsdk::ITaskRegistry *taskRegistry() override { return nullptr; }
    // The object is its own builder, so the setters below write to `built` in the very order in
    // which the badge calls them.
    zacctoutsdk::IUnifyVipDlgBuilder *unifyVipDlgBuilder() override { return this; }
    // While this is false, a pay click goes to upgradeMember() instead of the dialog.
    bool canOpenUnifyVipDlg() const override { return dialogs; }
    void upgradeMember(const QVariantMap &parameters) override { upgrades << parameters; }
    void setUpFirst(bool on) override { built << QString("first %1").arg(on); }
    void setUpSecond(bool on) override { built << QString("second %1").arg(on); }
    void setSource(const QString &source) override { built << "source " + source; }
    void setPosition(const QString &position) override { built << "position " + position; }
    void setComponent(const QString &component) override { built << "component " + component; }
    void addParameter(const QString &key, const QString &value) override { built << key + '=' + value; }
    void addBusinessParameter(const QString &key, const QString &value) override
    {
        built << "business " + key + '=' + value;
    }
    // The dialog is a member and stays owned here; whoever shows it must not delete it.
    QWidget *buildDialog() override { return &dialog; }
};

// The fake account's SDK with an account service added, so that what a badge asks for ends up in
// the test's Offers. It only borrows both pointers, which must outlive it.
class Sdk : public test::FakeAccountSdk
{
public:
    Sdk(test::FakeAccount *account, Offers *offers)
        : FakeAccountSdk(account)
        , m_offers(offers)
    {
    }
    zacctoutsdk::IAccountService *getAccountService() override { return m_offers; }

private:
    Offers *m_offers;
};

// An entry whose click opens the pay window, which is jump type 2. The values of its url_params
// are all different, so that a test can tell where each of them ends up in the request.
const QJsonObject PayEntry{
    {"icon_name", "vip_badge"},
    {"jump_type", 2},
    {"url_params", QJsonObject{{"csource", "cs"}, {"payconfig", "pc"}, {"position", "pos"}, {"component", "comp"}}}};

// One scene of the campaign file with a single icon. The mk key differs between scenes and so
// shows which one was used; the ring value is there to be read back through getAvatarConfig().
QJsonObject scene(const QJsonObject &entry, const QString &mk)
{
    return {{"icon_list", QJsonArray{entry}}, {"mk_key", mk}, {"avatar", QJsonObject{{"ring", 1}}}};
}

void writeCampaigns(const QByteArray &contents)
{
    // The path comes from the service itself, so the test writes just where the service looks.
    test::writeFile(ZQuorvinFileService::configFilePath(), contents);
}

// The file is keyed by user, and "7" is the id that initTestCase() gives the account. For another
// user this file has no entry.
void writeCampaigns(const QJsonObject &forUser7)
{
    writeCampaigns(QJsonDocument(QJsonObject{{"7", forUser7}}).toJson());
}

// The handler answers this by loading the configuration again, which reload() waits for; badges
// react to it too, as when the user becomes a guest.
void announceLogin()
{
    static_cast<zacctoutsdk::IAccountSdkNotifier *>(drovApp->getAccountSDK())->notifyLoginInfoChanged();
}

// Switches that let the badge show on document pages and choose its panel. On the start page
// startpageNew decides between the new panel (true) and the old one (false). On a document
// titleNew gives the new panel and titleOld the old one; with neither there is no panel, so
// switches(true, false, false) has one on the start page only.
BadgeSwitchConfig switches(bool startpageNew, bool titleNew, bool titleOld)
{
    BadgeSwitchConfig config;
    config.titleSwitch = true;
    config.startpageNewPanel = startpageNew;
    config.titleNewPanel = titleNew;
    config.titleOldPanel = titleOld;
    return config;
}

/// The panels that a badge asked for, as "badge" and "old" in order.
QStringList requests(const ZDrovMemberBadgeWidget *badge)
{
    // A badge that has asked for nothing has no such property yet, which reads as an empty list.
    return badge->property("requests").toStringList();
}

// Keeps the record in a dynamic property of the badge itself, so it goes away with the badge and
// no list has to outlive the connections. Call it once for a badge, before the input whose
// requests are to be seen.
void recordRequests(ZDrovMemberBadgeWidget *badge)
{
    const auto note = [badge](const char *panel) {
        // What asks for it says whether the keys did, for the panel to take them.
        const QString keys = badge->property(dozovov::KeyActivationProperty).toBool() ? " by keys" : "";
        badge->setProperty("requests", requests(badge) << QString::fromLatin1(panel) + keys);
    };
    // `note` is copied into both connections, as the local one ends with this function. The badge
    // as context object ends the connections when it is destroyed.
    QObject::connect(badge, &ZDrovMemberBadgeWidget::requestShowBadgePanel, badge, [note] { note("badge"); });
    QObject::connect(badge, &ZDrovMemberBadgeWidget::requestShowOldPanel, badge, [note] { note("old"); });
}

} // namespace

// QTest::addColumn() and QFETCH need the type known to the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(BadgeSwitchConfig)

class TestMemberBadge : public QObject
{
    Q_OBJECT

    test::FakeAccount account;
    // The attached Sdk points at this and at the account, so changing either here changes what the
    // application sees at its next query.
    Offers offers;

    ZDrovQuorvinBadgeHandler *handler() const { return drovApp->getQuorvinBadgeHandler(); }

    /// Signs the account in again and waits for the three answers.
    void reload()
    {
        // The spy has to exist before the login is announced, or early signals go uncounted. The
        // wait is for exactly four configUpdated signals. A failure here returns from reload()
        // only, and the calling test goes on until it looks at the test state.
        QSignalSpy updates(handler(), &ZDrovQuorvinBadgeHandler::configUpdated);
        announceLogin();
        QTRY_COMPARE(updates.count(), 4);
    }

private slots:
    // Also called by aBadFileEmptiesTheConfiguration() to restore the campaigns, so it has to work
    // a second time. The account and the file are in place before the handler is asked for, as its
    // first load reads both.
    void initTestCase()
    {
        // With the keyboard aid, as a screen reader's user works, the badge takes the keys.
        test::setSwitches({{"DrovQuorvinBadge", true}, {"AccessibilityKeyboard", true}});
        ZAccessibleFactory::install();
        drovApp->getAccountSDK()->attach(std::make_unique<Sdk>(&account, &offers));
        account.user = "7";
        // The two scenes differ in key and jump type, 1 for the title and 2 for the start page, so
        // a mix-up shows. The last entry turns the title switch off, which later hides the badge
        // on a document page.
        writeCampaigns(QJsonObject{
            {"YSMB1001", QJsonObject{{"title", scene({{"icon_name", "vip_badge"}, {"jump_type", 1}}, "mk-title")},
                                     {"zstartpage", scene(PayEntry, "mk-start")}}},
            {"AUTOPCMACHYXXMBKG3787", QJsonObject{{"", QJsonObject{{"title_switch", false}}}}}});
        QVERIFY(handler());
        // The first load has to be over before reload() starts counting, or its signals could be
        // taken for those of the new login.
        QTRY_VERIFY(handler()->isInitConfigFinished());
        reload();
    }

    void theHandlerTakesTheUsersScenes()
    {
        // True asks for the title's key, false for the start page's.
        QCOMPARE(handler()->getMkKey(true), QString("mk-title"));
        QCOMPARE(handler()->getMkKey(false), QString("mk-start"));
        QCOMPARE(handler()->getAvatarConfig().toObject().value("ring").toInt(), 1);
        QCOMPARE(handler()->getStartpageConfig().iconList.toArray().first().toObject(), PayEntry);
        // The file says nothing of vipCircle, so this is its default; the title switch below is
        // what the file sets.
        QVERIFY(handler()->getSwitchConfig().vipCircle);
        QVERIFY(!handler()->getSwitchConfig().titleSwitch);

        handler()->postBadgeClickEvent("zstartpage", {});
        // With its capital letter this is not the title's source, so the event gets the start
        // page's key, mk-start, and not mk-title.
        handler()->postAvatarCircleShowEvent("Title", "filetop");
        const QList<QVariantMap> events = test::postedEvents("quorvin_event");
        // Read from the end, because events posted earlier may stand before these two: the click
        // is the last but one, the avatar's event the last.
        QVERIFY(events.size() >= 2);
        QCOMPARE(events.at(events.size() - 2).value("callfrom").toString(), QString("zstartpage"));
        QCOMPARE(events.at(events.size() - 2).value("mk_key").toString(), QString("mk-start"));
        // Only the avatar's event carries a type; a click has none.
        QVERIFY(!events.at(events.size() - 2).contains("type"));
        // The source is compared with its case.
        QCOMPARE(events.last().value("mk_key").toString(), QString("mk-start"));
        QCOMPARE(events.last().value("type").toString(), QString("aureole"));
        QCOMPARE(events.last().value("callfrom").toString(), QString("filetop"));
    }

    // A file that cannot be parsed still counts as a finished load: the scenes and keys are gone,
    // while the switches fall back to their defaults, vipCircle on. The old campaigns must not
    // linger.
    void aBadFileEmptiesTheConfiguration()
    {
        writeCampaigns(QByteArray("{not json"));
        reload();
        QVERIFY(handler()->getStartpageConfig().iconList.isUndefined());
        QVERIFY(handler()->getMkKey(true).isEmpty());
        QVERIFY(handler()->getSwitchConfig().vipCircle);
        QVERIFY(handler()->isInitConfigFinished());

        // Without the file there is no platform at all.
        QFile::remove(ZQuorvinFileService::configFilePath());
        QVERIFY(!ZPrivilegeResource::GetQuorvinService());
        // Writes the campaigns again and reloads them. This comes last, since the tests that
        // follow read the scenes from the handler.
        initTestCase();
    }

    // Walks one badge through the conditions for showing: page, title switch and kind of account.
    // A badge that was never told its page counts as being on the start page, which is why it
    // shows at first although the title switch is off.
    void theBadgeShowsForAPersonalAccountOnTheStartPage()
    {
        ZDrovMemberBadgeWidget badge;
        QSignalSpy visibility(&badge, &ZDrovMemberBadgeWidget::badgeVisibilityChanged);
        badge.updateBadgeConfig(handler()->getBadgeConfig(), handler()->getStartpageConfig().iconList,
                                handler()->getSwitchConfig());
        QVERIFY(badge.isBadgeVisible());
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpPayWindow));
        QVERIFY(!badge.icon().isNull());

        // The title switch is off: a document page hides it.
        badge.setAtStartPage(false);
        QVERIFY(!badge.isBadgeVisible());
        QCOMPARE(visibility.last().first().toBool(), false);
        // The badge holds both lists and the page chooses between them. Off the start page the
        // title's entry counts, with jump type 1, the system browser; back on it, the start page's
        // with 2.
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpSystemBrowser));
        badge.setAtStartPage(true);
        QVERIFY(badge.isBadgeVisible());

        // A company other than "0" makes the account a business one. The badge hides at the login
        // change by itself, and handing it the same configuration again must not bring it back.
        account.company = "42";
        reload();
        QVERIFY(!badge.isBadgeVisible());
        badge.updateBadgeConfig(handler()->getBadgeConfig(), handler()->getStartpageConfig().iconList,
                                handler()->getSwitchConfig());
        QVERIFY(!badge.isBadgeVisible());
        // The other tests expect a personal account, so the change is undone and loaded before
        // this one ends.
        account.company = "0";
        reload();
    }

    // A row gives page, switches and jump type, then one input and its result: the panel requests
    // in order and the number of offers. No row expects both, as an input either clicks or opens a
    // panel.
    void theKeysAndAScreenReaderOpenWhatTheHoverOpens_data()
    {
        QTest::addColumn<bool>("startPage");
        QTest::addColumn<BadgeSwitchConfig>("config");
        QTest::addColumn<int>("jump");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("offers");
        const int pay = 2;
        const int nothing = 0;
        const QStringList badgePanel{"badge by keys"};
        const QStringList oldPanel{"old by keys"};
        QTest::newRow("start page, Down") << true << switches(true, false, false) << pay << "Down" << badgePanel << 0;
        QTest::newRow("start page, old panel, Down")
            << true << switches(false, false, false) << pay << "Down" << oldPanel << 0;
        QTest::newRow("document, Down") << false << switches(false, true, false) << pay << "Down" << badgePanel << 0;
        QTest::newRow("document, old panel, Down")
            << false << switches(false, false, true) << pay << "Down" << oldPanel << 0;
        // Where the hover opens nothing, Down opens nothing either.
        QTest::newRow("document, no panel, Down")
            << false << switches(true, false, false) << pay << "Down" << QStringList() << 0;
        // Enter and Space click a badge whose click opens something, as a screen reader's press does.
        QTest::newRow("Return clicks") << true << switches(true, false, false) << pay << "Return" << QStringList() << 1;
        QTest::newRow("Space clicks") << true << switches(true, false, false) << pay << "Space" << QStringList() << 1;
        QTest::newRow("press clicks") << true << switches(true, false, false) << pay << "press" << QStringList() << 1;
        // Without anything for a click to open, they open the panel.
        QTest::newRow("Return, nothing to click")
            << true << switches(true, false, false) << nothing << "Return" << badgePanel << 0;
        QTest::newRow("Space, nothing to click")
            << true << switches(true, false, false) << nothing << "Space" << badgePanel << 0;
        QTest::newRow("show menu") << true << switches(true, false, false) << pay << "show menu" << badgePanel << 0;
        QTest::newRow("show menu, old panel")
            << false << switches(false, false, true) << nothing << "show menu" << oldPanel << 0;
    }

    // The keys that have reached the badge, and a screen reader, open the panel that resting the pointer on it opens,
    // for the panel to take the keys, and click it as the pointer does.
    void theKeysAndAScreenReaderOpenWhatTheHoverOpens()
    {
        QFETCH(bool, startPage);
        QFETCH(BadgeSwitchConfig, config);
        QFETCH(int, jump);
        QFETCH(QString, input);
        QFETCH(QStringList, opened);
        QFETCH(int, offers);
        // PayEntry is shared and constant, so the jump type is changed in a copy.
        QJsonObject entry = PayEntry;
        entry["jump_type"] = jump;
        // In a window away from the pointer, which would open the panel by resting there.
        QWidget window;
        // A child of the window, which deletes it at the end of the row.
        auto &badge = *new ZDrovMemberBadgeWidget(&window);
        test::showAwayFromPointer(window);
        recordRequests(&badge);
        badge.setAtStartPage(startPage);
        // The same entry goes in for both pages, so that the page makes a difference through the
        // switches alone.
        badge.updateBadgeConfig(QJsonArray{entry}, QJsonArray{entry}, config);
        QVERIFY(badge.isBadgeVisible());
        // Tab reaches the badge because initTestCase() turned the keyboard aid on.
        QVERIFY(badge.focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&badge);
        QAccessibleActionInterface *actions = accessible->actionInterface();
        QCOMPARE(accessible->text(QAccessible::Name), QString("Membership"));
        // Only the row whose scene has no panel offers none.
        const bool hasPanel = !opened.isEmpty() || input != "Down";
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()), hasPanel);
        QCOMPARE(accessible->state().hasPopup, hasPanel);
        // Pressing is offered only where a click opens something: with jump type 2, but not with
        // 0.
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), jump != 0);
        // The fetched count `offers` hides the member of that name, hence `this->` here and below.
        this->offers.upgrades.clear();

        if (input == "press" || input == "show menu")
            actions->doAction(input == "press" ? QAccessibleActionInterface::pressAction()
                                               : QAccessibleActionInterface::showMenuAction());
        else
            QTest::keyClick(&badge, input == "Down" ? Qt::Key_Down : input == "Space" ? Qt::Key_Space : Qt::Key_Return);
        // Longer than a button's animated click; the screen reader's actions run from the event loop.
        QTest::qWait(300);
        QCOMPARE(requests(&badge), opened);
        // For Return, Space and press with the pay entry this is exactly 1, so a click that fired
        // twice would show as 2.
        QCOMPARE(this->offers.upgrades.size(), offers);
    }

    // The panel that Space opened takes the keys, and its release with them: the next Space on the badge, once its
    // click opens something, clicks it.
    void aSpaceAfterTheOneThatOpenedThePanelClicks()
    {
        QJsonObject entry = PayEntry;
        // With nothing for a click to open, Space asks for the panel instead.
        entry["jump_type"] = 0;
        QWidget window;
        auto &badge = *new ZDrovMemberBadgeWidget(&window);
        test::showAwayFromPointer(window);
        recordRequests(&badge);
        badge.updateBadgeConfig(QJsonArray{entry}, QJsonArray{entry}, switches(true, false, false));
        QVERIFY(badge.isBadgeVisible());
        // Only the press is sent. The release goes to the panel that now has the keys, so the
        // badge never sees it. The request is there at once, on the press, without waiting for the
        // event loop.
        QTest::keyPress(&badge, Qt::Key_Space);
        QCOMPARE(requests(&badge), QStringList{"badge by keys"});

        // Now a click opens the pay window. If the badge still held the first, unreleased Space
        // against the next one, the full key click below would bring no offer.
        entry["jump_type"] = 2;
        badge.updateBadgeConfig(QJsonArray{entry}, QJsonArray{entry}, switches(true, false, false));
        offers.upgrades.clear();
        QTest::keyClick(&badge, Qt::Key_Space);
        QTest::qWait(300);
        QCOMPARE(offers.upgrades.size(), 1);
        // Nor may the badge stay drawn as pressed after the release.
        QVERIFY(!badge.isDown());
    }

    // All three panel switches are on, so a missing panel can only come from there being no user.
    // Both ways to it are tried: the accessible menu action and the Down key.
    void aGuestsBadgeOffersNoPanel()
    {
        ZDrovMemberBadgeWidget badge;
        recordRequests(&badge);
        badge.updateBadgeConfig({}, QJsonArray{PayEntry}, switches(true, true, true));
        // Keeps the id while the account is signed out, to sign the same user in again at the end.
        const QString user = std::exchange(account.user, QString());
        announceLogin();
        QTRY_VERIFY(!badge.isBadgeVisible());
        QVERIFY(!QAccessible::queryAccessibleInterface(&badge)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
        QTest::keyClick(&badge, Qt::Key_Down);
        QVERIFY(requests(&badge).isEmpty());
        account.user = user;
        reload();
    }

    // The entry comes from the start page's scene, and so does the mk key. It travels as base64 of
    // a small JSON object in biz_content.
    void aPayClickAsksForTheOfferWithTheMkKey()
    {
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, handler()->getStartpageConfig().iconList, handler()->getSwitchConfig());
        offers.upgrades.clear();
        badge.click();
        QCOMPARE(offers.upgrades.size(), 1);
        const QString address = offers.upgrades.first().value("csource").toString();
        const QString business = QString::fromLatin1(QByteArray(R"({"mk_key":"mk-start"})").toBase64());
        // The whole request stands under the one key csource: the entry's own "cs" first, then its
        // other parameters appended in this fixed order, and the business content last.
        QCOMPARE(address, "cs&payconfig=pc&position=pos&component=comp&biz_content=" + business);
        QCOMPARE(test::postedEvents("quorvin_event").last().value("action").toString(), QString("click"));
    }

    // An account service that has its own membership dialog builds it of the entry's parameters, and shows it.
    void aServiceWithItsDialogBuildsAndShowsIt()
    {
        QJsonObject entry = PayEntry;
        QJsonObject params = entry["url_params"].toObject();
        // A parameter without a setter of its own in the builder, to see that it is passed on as
        // it is.
        params["sku_key"] = "sku";
        entry["url_params"] = params;
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, QJsonArray{entry}, handler()->getSwitchConfig());
        offers.upgrades.clear();
        // On for the click alone, and off again before the first check, so that a failed check
        // does not leave the later tests with a dialog in place of the offer.
        offers.dialogs = true;
        badge.click();
        offers.dialogs = false;
        // Source, position and component have their own setters; payconfig and sku_key go in as
        // plain parameters and the mk key as a business one. The order counts, since the whole
        // list is compared.
        QCOMPARE(offers.built, QStringList({"first 0", "second 1", "source cs", "position pos", "component comp",
                                            "payconfig=pc", "business mk_key=mk-start", "sku_key=sku"}));
        QVERIFY(offers.dialog.isVisible());
        // The dialog outlives this test as a member of `offers`, so it is hidden again.
        offers.dialog.hide();
        QVERIFY(offers.upgrades.isEmpty());
    }

    // Entries whose click must not ask for an offer, with the jump type that the badge still
    // reports. Without a csource the type stays the pay window but nothing is requested. An
    // unknown type such as 3 becomes JumpNone, and one with drovbrowser set becomes the browser
    // page.
    void entriesThatOpenNothing_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<int>("jump");
        QTest::newRow("no csource") << QJsonObject{{"icon_name", "vip_badge"},
                                                   {"jump_type", 2},
                                                   {"url_params", QJsonObject{{"payconfig", "pc"}}}}
                                    << int(ZDrovMemberBadgeWidget::JumpPayWindow);
        QTest::newRow("jump type 3") << QJsonObject{{"icon_name", "vip_badge"}, {"jump_type", 3}}
                                     << int(ZDrovMemberBadgeWidget::JumpNone);
        QTest::newRow("jump type as text, browser page") << QJsonObject{{"icon_name", "vip_badge"},
                                                                        {"jump_type", "1"},
                                                                        {"drovbrowser", true},
                                                                        {"link", "javascript:alert(1)"}}
                                                         << int(ZDrovMemberBadgeWidget::JumpBrowserPage);
        QTest::newRow("unknown icon") << QJsonObject{{"icon_name", "../themes/x"}, {"jump_type", 2}}
                                      << int(ZDrovMemberBadgeWidget::JumpPayWindow);
    }

    void entriesThatOpenNothing()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(int, jump);
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, QJsonArray{entry}, {});
        QCOMPARE(badge.jumpType(), jump);
        offers.upgrades.clear();
        badge.click();
        QVERIFY(offers.upgrades.isEmpty());
        // Visibility hangs on the icon's name, not on the click: the first three rows show a badge
        // that opens nothing, the unknown icon shows none.
        QCOMPARE(badge.isBadgeVisible(), entry.value("icon_name") == "vip_badge");
    }

    // The campaign's link goes to the desktop's browser only as a browser page would load it.
    void aLinkForTheSystemBrowserReachesItOnlyAsAWebAddress_data()
    {
        // An empty `opened` means that nothing may be handed over. The web address must arrive
        // unchanged; the other schemes, for shares, files, mail or unknown programs, must not
        // arrive at all.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web") << "https://example.invalid/offer"
                             << "https://example.invalid/offer";
        for (const char *link : {"smb://x/", "file:///etc/hostname", "x-unknown:y", "mailto:a@b.test"})
            QTest::newRow(link) << link << "";
    }

    void aLinkForTheSystemBrowserReachesItOnlyAsAWebAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        // The opener runs on a pool thread and the list belongs to the test's, so the lock guards
        // the appending.
        QMutex lock;
        QStringList handed;
        // Replaces the opener for the whole process, so no real browser starts, and returns the
        // earlier one to be put back.
        const os::Opener before = os::setOpener([&](const QString &target) {
            QMutexLocker locked(&lock);
            handed << target;
            return true;
        });
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig(
            {}, QJsonArray{QJsonObject{{"icon_name", "vip_badge"}, {"jump_type", 1}, {"link", link}}}, {});
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpSystemBrowser));
        badge.click();
        // The desktop is handed the address from the pool's thread.
        QThreadPool::globalInstance()->waitForDone();
        // Put back only after the pool is done: the replacement refers to `lock` and `handed`,
        // which end with this function.
        os::setOpener(before);
        // An empty expectation becomes an empty list, not a list of one empty address.
        QCOMPARE(handed, opened.isEmpty() ? QStringList() : QStringList{opened});
    }
};

DROV_APP_TEST_MAIN(TestMemberBadge, test::ShellApplication)

#include "tst_memberbadge.moc"
