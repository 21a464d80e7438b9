/*
 * Checks the proxy between the application and an account module: which addresses it lets be
 * opened, whom it tells of a login, and how it works out what changed among the privileges. Most
 * tests attach a fake module that is given a test account, alter that account, and then call the
 * proxy's notifier interface by hand, as a module would. Altering the account alone reports
 * nothing; the comparison with what was known before comes with the notification. The desktop's
 * opener is replaced for the whole run, so addresses are recorded instead of opened.
 */
#include "dozovov/account/zaccountsdkproxy.h"
#include "os/opener.h"
#include "support/desktopaddresses.h"
#include "support/shell/fakeaccount.h"
#include "support/testmain.h"
#include "zrt/origins.h"

#include <QRegularExpression>
#include <QSignalSpy>

// What the application's handle on the account SDK adds to the module: subscriptions by name, confirmation ids and
// the detail of a change of privileges.

using zacctoutsdk::ZAccountSdkProxy;
using zacctoutsdk::ZPrivilegeInfo;

// The slot must be known to the meta-object, since the proxy is given it as a SLOT() text.
class Subscriber : public QObject
{
    Q_OBJECT

public:
    int logins = 0;

public slots:
    void onLoginStatusChanged() { ++logins; }
};

// A module that keeps what it is asked to open and leaves the opening to the application.
class DecliningSdk : public test::FakeAccountSdk
{
public:
    using FakeAccountSdk::FakeAccountSdk;
    // Borrowed from the test, and to be set before the first address arrives, as it is used
    // unchecked.
    QStringList *asked = nullptr;

    bool openUrl(const QString &url) override
    {
        asked->append(url);
        // False declines the address, upon which the proxy turns to the desktop's opener; the test
        // expects the address in both records.
        return false;
    }
};

class TestAccountSdkProxy : public QObject
{
    Q_OBJECT

    QStringList m_opened;
    os::Opener m_before;

private slots:
    void initTestCase()
    {
        // Answering true reports the target as opened, which the proxy's own result depends on.
        m_before = os::setOpener([this](const QString &target) {
            m_opened << target;
            return true;
        });
        zrt::origins::rememberServicePage(QUrl(test::LeftServicePage));
    }

    void cleanupTestCase() { os::setOpener(m_before); }

    // The module's addresses come from the service or a page: the module and the desktop get only what a browser page
    // would load.
    void onlyWhatABrowserPageLoadsIsOpened_data() { test::desktopAddressRows(); }

    void onlyWhatABrowserPageLoadsIsOpened()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        // An empty column means that the address is refused: the call gives false and nothing is
        // recorded. Otherwise exactly one address is expected, in the form of that column, which
        // need not be the text passed in.
        const QStringList expected = opened.isEmpty() ? QStringList() : QStringList{opened};
        m_opened.clear();
        ZAccountSdkProxy proxy;
        QCOMPARE(proxy.openUrl(url), !opened.isEmpty());
        QCOMPARE(m_opened, expected);

        // Second round, now with a module. Emptying the record keeps the first round's address
        // from being counted again.
        m_opened.clear();
        test::FakeAccount account;
        QStringList asked;
        auto sdk = std::make_unique<DecliningSdk>(&account);
        // Set while the test still has the module, which the proxy owns from the attachment on.
        sdk->asked = &asked;
        proxy.attach(std::move(sdk));
        QCOMPARE(proxy.openUrl(url), !opened.isEmpty());
        QCOMPARE(asked, expected);
        QCOMPARE(m_opened, expected);
    }

    void aSubscriberIsEnabledOnceTheModuleIsAttached()
    {
        ZAccountSdkProxy proxy;
        Subscriber subscriber;
        QVERIFY(proxy.connectToLoginInfoChanged("drovheaderavatar", &subscriber, SLOT(onLoginStatusChanged())));
        // The subscription is accepted before there is a module, but its name counts as enabled
        // only after the attachment.
        QVERIFY(!proxy.isEnable("drovheaderavatar"));
        test::FakeAccount account;
        proxy.attach(std::make_unique<test::FakeAccountSdk>(&account, QStringList{"TempLoginAdvance"}));
        QVERIFY(proxy.isEnable("drovheaderavatar"));
        // This name has no subscriber; it is enabled because the module was made with it.
        QVERIFY(proxy.isEnable("TempLoginAdvance"));
        QVERIFY(!proxy.isEnable("drovheaderbadge"));

        // The cast takes the module's side of the proxy, the interface through which changes are
        // reported.
        static_cast<zacctoutsdk::IAccountSdkNotifier &>(proxy).notifyLoginInfoChanged();
        QCOMPARE(subscriber.logins, 1);
        // Without a receiver nothing is connected, and nothing enabled.
        QVERIFY(!proxy.connectToOnline("drovguestnotice", nullptr, SLOT(onLoginStatusChanged())));
        QVERIFY(!proxy.isEnable("drovguestnotice"));
    }

    void confirmationIdsAre128RandomBits()
    {
        const ZAccountSdkProxy proxy;
        const QString first = proxy.generateConfirmId();
        // 32 hexadecimal digits of 4 bits each make the 128 bits.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
        QVERIFY(proxy.generateConfirmId() != first);
    }

    void aChangeOfPrivilegesTellsWhatItAddedAndChanged()
    {
        ZAccountSdkProxy proxy;
        test::FakeAccount account;
        account.user = "7";
        proxy.attach(std::make_unique<test::FakeAccountSdk>(&account));
        QSignalSpy detail(&proxy, &ZAccountSdkProxy::privilegeInfoChangedWithDetail);
        auto &notifier = static_cast<zacctoutsdk::IAccountSdkNotifier &>(proxy);
        // Taken once and shared: a time read anew for each entry could differ by milliseconds and
        // pass for a changed expiry.
        const QDateTime soon = QDateTime::currentDateTime().addDays(10);

        account.privileges = {{"20", {"20", "vip", "", {}, soon}}, {"21", {"21", "disk", "", {}, soon}}};
        notifier.notifyPrivilegeInfoChanged();
        QCOMPARE(detail.size(), 1);
        // Nothing was known before, so both entries are added and none is changed.
        QCOMPARE(detail.last().value(0).value<QList<ZPrivilegeInfo>>().size(), 2);
        QVERIFY(detail.last().value(1).value<QList<ZPrivilegeInfo>>().isEmpty());

        notifier.notifyPrivilegeInfoChanged();
        // The same privileges again give an empty difference, and no signal is sent for it.
        QCOMPARE(detail.size(), 1);

        // The expiry of 21 moves from 10 days ahead to 40, and 22 is new. Entry 20 is as before
        // and must be in neither list.
        account.privileges["21"].expiry = soon.addDays(30);
        account.privileges.insert("22", {"22", "ai", "", {}, soon});
        notifier.notifyPrivilegeInfoChanged();
        QCOMPARE(detail.size(), 2);
        const auto added = detail.last().value(0).value<QList<ZPrivilegeInfo>>();
        const auto changed = detail.last().value(1).value<QList<ZPrivilegeInfo>>();
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().id, QString("22"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().id, QString("21"));
    }

    // The privileges come with the login: the module's attachment and each change of login report what they brought.
    void aLoginReportsThePrivilegesThatItBrought()
    {
        ZAccountSdkProxy proxy;
        test::FakeAccount account;
        account.user = "7";
        const QDateTime soon = QDateTime::currentDateTime().addDays(10);
        account.privileges = {{"20", {"20", "vip", "", {}, soon}}};
        // Both spies must exist before the attachment, which itself sends the first report.
        QSignalSpy detail(&proxy, &ZAccountSdkProxy::privilegeInfoChangedWithDetail);
        QSignalSpy changes(&proxy, &ZAccountSdkProxy::privilegeInfoChanged);
        proxy.attach(std::make_unique<test::FakeAccountSdk>(&account));
        QCOMPARE(detail.size(), 1);
        QCOMPARE(detail.last().value(0).value<QList<ZPrivilegeInfo>>().first().id, QString("20"));

        auto &notifier = static_cast<zacctoutsdk::IAccountSdkNotifier &>(proxy);
        notifier.notifyLoginInfoChanged();
        // The same user with the same privileges brings nothing new.
        QCOMPARE(detail.size(), 1);

        // Signed out and in again as another user, who holds other privileges.
        account.user.clear();
        account.privileges.clear();
        notifier.notifyLoginInfoChanged();
        account.user = "8";
        account.privileges = {{"20", {"20", "vip", "", {}, soon}}, {"21", {"21", "disk", "", {}, soon}}};
        notifier.notifyLoginInfoChanged();
        // One report for the attachment and one for the new login; the sign-out, which only takes
        // privileges away, sends none. It does make the proxy forget them, so 20 counts as added
        // again, along with 21.
        QCOMPARE(detail.size(), 2);
        QCOMPARE(detail.last().value(0).value<QList<ZPrivilegeInfo>>().size(), 2);
        QCOMPARE(changes.size(), 2);
    }
};

DROV_TEST_MAIN(TestAccountSdkProxy)

#include "tst_accountsdkproxy.moc"
