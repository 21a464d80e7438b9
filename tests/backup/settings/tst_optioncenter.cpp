/*
 * Plays the account and the cloud service to see what the options proxy, the auto-save switch, the
 * sandbox state and the caches make of their answers. The fake channel notes the calls it gets in
 * one list; a test picks out those on a named set, and answerLast calls the noted receiver back
 * with a result. Before each test init signs the user in again and empties that list. Settings,
 * switches, delivered remote values and files outlast a test, so each test prepares the ones it
 * relies on.
 */
#include "app/zdrovapplication.h"
#include "backup/settings/zautosavesettings.h"
#include "backup/settings/zdrovcachemanager.h"
#include "backup/settings/zdrovoptioncenterproxy.h"
#include "backup/settings/zdrovsandboxstate.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/znc/znc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/network.h"
#include "os/paths.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/remoteconfig.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "util/system/aescbc.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QApplication>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

// The options centre's proxy, the global auto-save switch, the sandbox state and the caches, with the account and the
// cloud service played by the test.

namespace {

const QString User = QStringLiteral("1001");
const QString EnableKey = QStringLiteral("AutoSaveGlobalSettingEnable");
const QString AutoSave = QStringLiteral("autosave_global_switch");
const QString Options = QStringLiteral("pc_option_center");

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

ardo::lumo::LumoIpcResult answerOf(int errorCode, const QJsonObject &data = {})
{
    ardo::lumo::LumoIpcResult result;
    result.state = 0;
    // The data travels as JSON text inside the JSON of the response, so it is turned into text
    // twice: code 0 with {"a":true} becomes {"data":"{\"a\":true}","errorCode":0}.
    result.resultMap["response"] = text({{"errorCode", errorCode}, {"data", text(data)}}).toStdString();
    return result;
}

// Answers the next confirmation that the application shows with that button, or closes it.
void answerConfirmation(ZLiteContentDlg::ButtonType button, bool closeIt = false)
{
    auto *poll = new QTimer;
    // Polled, because the confirmation blocks its caller in a modal loop; the helper therefore has
    // to be called before the confirmation is opened.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto *dialog = qobject_cast<ZLiteContentDlg *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer is just delivering its own signal, so it may be deleted only after control has
        // returned to an event loop.
        poll->deleteLater();
        QCOMPARE(dialog->title(), QString("Restart ARDO Office to see the changes"));
        if (closeIt)
            dialog->reject();
        else
            dialog->button(button)->click();
    });
    poll->start(10);
}

bool individualWinSetting()
{
    // Read through a settings object of its own, so that the stored value is checked and not what
    // the proxy remembers.
    ZDrovSettings settings;
    settings.beginGroup("Application Settings");
    return settings.value("documentIndividualWinEnabled", false).toBool();
}

bool localDblClick()
{
    ZDrovSettings settings;
    settings.beginGroup("Application Settings");
    return settings.value("Option_TabCloseByDblClick", false).toBool();
}

QByteArray sandboxFile(const QString &plainText)
{
    zrt::ZCommonSettings settings(QSettings::SystemScope);
    settings.beginGroup("sandbox");
    // Key and vector come from the system-wide settings, so a text ciphered here can be read by
    // the code under test. The first record of the text is the machine's tag.
    return encryptAesCbc(settings.value("StateKey").toString().toUtf8(), settings.value("StateIV").toString().toUtf8(),
                         plainText.toUtf8());
}

} // namespace

class OptionCenterTest : public QObject
{
    Q_OBJECT

    test::FakeAccount account;
    // The fake channel gets a pointer to this list. Tests clear it to count from a fresh start, or
    // take a call out to make answerLast choose an earlier one.
    QVector<test::SentCall> calls;
    ZDrovCloudSvrProxy *cloud = nullptr;
    QStringList answers;

    void signIn(const QString &user)
    {
        // Account and login are both set before the signal goes out, so that whoever hears it
        // finds the new user in either place. An empty user signs out.
        account.user = user;
        ZLumoIpcLoginCache login;
        login.userID = user;
        login.isLogined = !user.isEmpty();
        cloud->setLoginInfo(login);
        emit drovApp->getAccountSDK()->currentAccountChanged();
    }

    /// The calls on the set made so far. The application's own proxy asks for its set too.
    QVector<test::SentCall> callsOn(const QString &set) const
    {
        QVector<test::SentCall> made;
        for (const test::SentCall &call : test::callsTo(calls, "lumoIpcCall")) {
            const auto argument = call.as<ardo::lumo::LumoIpcArg>();
            // Calls without a name are passed over here, as reading a missing key with at would
            // throw.
            if (argument.argMap.count("name") && QString::fromStdString(argument.argMap.at("name")) == set)
                made << call;
        }
        return made;
    }
    QStringList methodsOn(const QString &set) const
    {
        QStringList methods;
        for (const test::SentCall &call : callsOn(set))
            methods << QString::fromStdString(call.as<ardo::lumo::LumoIpcArg>().method);
        return methods;
    }

    /// Answers the last call on the set as the service would.
    void answerLast(const QString &set, int errorCode, const QJsonObject &data = {})
    {
        QVERIFY(!callsOn(set).isEmpty());
        // The call stays in the list, so the next answer can go to the same call again, as if the
        // service had sent newer data.
        const test::SentCall call = callsOn(set).last();
        QVERIFY(call.receiver);
        // The receiver's slot is called by name, with success, the call's id and the result. The
        // posted events are then sent so that work the slot has put off is done before the test
        // goes on.
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1(), Q_ARG(bool, true),
                                          Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::LumoIpcResult, answerOf(errorCode, data))));
        QCoreApplication::sendPostedEvents();
    }

public slots:
    void onAnswer(int errorCode, const QJsonObject &data, const QVariantMap &extra)
    {
        // One line for each answer: code, data and the value passed along under k. Code -1 without
        // data and with k at 1 gives "-1 {} 1".
        answers << QString("%1 %2 %3").arg(errorCode).arg(text(data), extra.value("k").toString());
    }

private slots:
    void initTestCase()
    {
        // The fakes are put in place before the first sign-in, so the requests that a sign-in
        // causes go to the list and not to a real service.
        cloud = drovApp->cloudService();
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        test::setSwitches({{"AutoSaveGlobalSetting", true}, {"CfgFromZNC", true}});
        // The plug-in manager finishes its start at the first turn of the event loop.
        QTest::qWait(0);
    }

    void init()
    {
        signIn(User);
        // What the application's own proxy asks at the sign-in is none of the test's business.
        QCoreApplication::sendPostedEvents();
        // Emptied after the posted events have been sent; the other way round, requests still
        // waiting would appear among the test's own.
        calls.clear();
    }

    void theAutoSaveSwitchFollowsTheAccount()
    {
        // Written before the settings object is made, since that is when the flag is taken.
        zrt::zcc::flushWrite(EnableKey, true);
        ZAutoSaveSettings settings(nullptr);
        QSignalSpy options(&settings, &ZAutoSaveSettings::sigGlobalSwitchOptionChanged);
        QSignalSpy shown(&settings, &ZAutoSaveSettings::sigGlobalSwitchDataChanged);
        QVERIFY(settings.globalSettingsEnabled());
        // Connected already: the account's choice is asked for at once.
        QTRY_COMPARE(methodsOn(AutoSave), QStringList{"getNCData"});
        answerLast(AutoSave, 0, {{"switch_state", true}, {"user_has_clicked", false}});
        // The service sent a state, but the user never chose it, so it does not count and nothing
        // is announced.
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Unavailable);
        QVERIFY(!settings.getGlobalSwitch());
        QCOMPARE(options.count(), 0);

        answerLast(AutoSave, 0, {{"switch_state", true}, {"user_has_clicked", true}});
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::On);
        QVERIFY(settings.getGlobalSwitch());
        QCOMPARE(options.count(), 1);
        QCOMPARE(shown.count(), 1);
        // The fresh copy is kept for the next read.
        QCOMPARE(QJsonDocument::fromJson(test::readFile(dozovov::znc::localCachePath("autosave_global_switch"))),
                 QJsonDocument(QJsonObject{{"switch_state", true}, {"user_has_clicked", true}}));

        // Not a JSON flag: off.
        answerLast(AutoSave, 0, {{"switch_state", "true"}, {"user_has_clicked", true}});
        // Going from On to Off is the second change of both kinds, which the counts below include.
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Off);

        calls.clear();
        settings.setGlobalSwitchByUser(true);
        settings.setGlobalSwitchByUser(true);
        // The second call changes nothing and is uploaded all the same. The option signal has been
        // sent for On, Off and On, so 3 times; the other one stays at 2, since a choice made by
        // the user is not told back.
        QCOMPARE(methodsOn(AutoSave), (QStringList{"setNCData", "setNCData"}));
        QCOMPARE(options.count(), 3);
        QCOMPARE(shown.count(), 2);
        settings.setGlobalSwitchByHalvern(false);
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Off);
        // Unlike the user's own choice, a change made this way is also told through the second
        // signal.
        QCOMPARE(shown.count(), 3);

        signIn({});
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Unavailable);
        QVERIFY(!settings.getGlobalSwitch());
        // The two changes since the count of 3, to Off and to Unavailable, make 5.
        QCOMPARE(options.count(), 5);
        // Nothing was stored: signing out again says nothing.
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QCOMPARE(options.count(), 5);
        // Without an account there is nowhere to keep the choice, so it is dropped.
        settings.setGlobalSwitchByUser(true);
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Unavailable);
    }

    void aFailedAnswerResetsTheSwitch()
    {
        zrt::zcc::flushWrite(EnableKey, true);
        ZAutoSaveSettings settings(nullptr);
        QTRY_VERIFY(!methodsOn(AutoSave).isEmpty());
        answerLast(AutoSave, 0, {{"switch_state", true}, {"user_has_clicked", true}});
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::On);
        // An error must not leave the earlier On standing, as the account's choice is no longer
        // known.
        answerLast(AutoSave, -1);
        QCOMPARE(settings.switchState(), ZAutoSaveSettings::Unavailable);
    }

    void withoutTheEnableFlagNothingIsAsked()
    {
        zrt::zcc::flushWrite(EnableKey, false);
        ZAutoSaveSettings settings(nullptr);
        // One turn of the event loop, in which a request would have been sent if the flag allowed
        // it.
        QTest::qWait(0);
        QVERIFY(!settings.globalSettingsEnabled());
        QVERIFY(methodsOn(AutoSave).isEmpty());
        settings.setGlobalSwitchByUser(true);
        QVERIFY(methodsOn(AutoSave).isEmpty());
    }

    // Runs last of the switch's tests: the remote value, once delivered, stays for the process.
    void quitStoresTheRemoteValueOnlyOnceItWasRead()
    {
        zrt::zcc::flushWrite(EnableKey, true);
        {
            ZAutoSaveSettings settings(nullptr);
            // No remote value has arrived yet, so quitting must leave the stored flag as it is and
            // not overwrite it with a default.
            settings.onAppQuit();
        }
        QCOMPARE(zrt::zcc::flushRead(EnableKey), QVariant(true));

        QVERIFY(test::deliverRemoteGroup(79649, {{"enable", false}}));
        ZAutoSaveSettings settings(nullptr);
        QTRY_VERIFY(!methodsOn(AutoSave).isEmpty());
        // The value read counts from the next run.
        QVERIFY(settings.globalSettingsEnabled());
        // Now the remote value was read, and quitting stores it for the next run.
        settings.onAppQuit();
        QCOMPARE(zrt::zcc::flushRead(EnableKey), QVariant(false));
    }

    void theDoubleClickOptionFollowsTheAccount()
    {
        // The path depends on the signed-in user, whom init has set before this file is written.
        test::writeFile(dozovov::znc::localCachePath("pc_option_center"), R"({"TabCloseByDblClick":true})");
        ZDrovOptionCenterProxy proxy;
        QSignalSpy changes(&proxy, &ZDrovOptionCenterProxy::tabCloseByDblClickOptionChange);
        // The cached copy answers at once.
        QVERIFY(proxy.optionTabCloseByDblClick());
        QCOMPARE(methodsOn(Options), QStringList{"getNCData"});
        answerLast(Options, 0, {});
        // The answer lacks the option, which counts as false; as the cached copy said true, one
        // change is announced.
        QVERIFY(!proxy.optionTabCloseByDblClick());
        QCOMPARE(changes.count(), 1);

        // The account's copy is the only one while the option follows it, and each change is uploaded.
        calls.clear();
        proxy.setOptionTabCloseByDblClick(true);
        proxy.setOptionTabCloseByDblClick(true);
        // Both calls are uploaded, though the second sets the same value. The local setting stays
        // untouched and the cache gets the new value.
        QCOMPARE(methodsOn(Options), (QStringList{"setNCData", "setNCData"}));
        QVERIFY(!localDblClick());
        QVERIFY(proxy.optionTabCloseByDblClick());
        QCOMPARE(QJsonDocument::fromJson(test::readFile(dozovov::znc::localCachePath("pc_option_center"))).object(),
                 QJsonObject({{"TabCloseByDblClick", true}}));

        // Signed out, the local setting counts.
        signIn({});
        QVERIFY(!proxy.optionTabCloseByDblClick());
        // Signing out turns the option from the account's true to the local false. The count rises
        // from 1 to just 2, so the setter calls above announced nothing.
        QCOMPARE(changes.count(), 2);
        calls.clear();
        proxy.setOptionTabCloseByDblClick(true);
        QVERIFY(localDblClick());
        QVERIFY(methodsOn(Options).isEmpty());
    }

    void anAnswerBeforeTheFirstReadChangesOnlyTheCache()
    {
        ZDrovOptionCenterProxy proxy;
        QSignalSpy changes(&proxy, &ZDrovOptionCenterProxy::tabCloseByDblClickOptionChange);
        // The application's proxy hears it too, and both are answered.
        emit cloud->socketConnected();
        QTRY_COMPARE(methodsOn(Options), (QStringList{"getNCData", "getNCData"}));
        answerLast(Options, 0, {{"TabCloseByDblClick", true}});
        const QString answered = callsOn(Options).last().id;
        // Two proxies have asked. With the answered call taken out, the next answerLast reaches
        // the other one, whichever of them came first.
        calls.erase(std::remove_if(calls.begin(), calls.end(), [&](const auto &c) { return c.id == answered; }),
                    calls.end());
        answerLast(Options, 0, {{"TabCloseByDblClick", true}});
        // Nobody has read the option yet, so there is no earlier value that could have changed;
        // the first read then finds the answer in the cache.
        QCOMPARE(changes.count(), 0);
        QVERIFY(proxy.optionTabCloseByDblClick());
    }

    // A user id is one folder of the cache, or none.
    void aUserIdThatIsNoFileNameGetsNoCache()
    {
        // As a folder name this would lead one level up, out of the place where the accounts'
        // copies are kept.
        signIn("../x");
        QVERIFY(dozovov::znc::localCachePath(Options).isEmpty());
        calls.clear();
        answers.clear();
        QVERIFY(dozovov::znc::getNCDataInLocalCache(Options, {{"k", 1}}, this, "onAnswer").isEmpty());
        dozovov::znc::setOrrathConfigData(Options, "1.0", {{"TabCloseByDblClick", true}}, {}, this, "onAnswer");
        // Both requests fail with -1 and come back later, hence the retry. The second was given no
        // extra values, so its line ends in a blank.
        QTRY_COMPARE(answers, (QStringList{"-1 {} 1", "-1 {} "}));
        QVERIFY(callsOn(Options).isEmpty());
        // Neither a cleaned form of the name nor the path it leads to may have been created.
        QVERIFY(!QDir(os::cacheDir() + "/znc/x").exists() && !QDir(os::cacheDir() + "/x").exists());
    }

    void theSandboxStateRecords_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<bool>("on");
        QTest::addColumn<qint64>("five");
        QTest::addColumn<QStringList>("components");
        // Taken from a fresh state, so the rows need not repeat the default components and follow
        // them if they change.
        const QStringList defaults = ZDrovSandboxState().lists.value(20);
        QTest::newRow("defaults") << "" << true << qint64(0) << defaults;
        QTest::newRow("off") << "0=false;8=1" << false << qint64(0) << defaults;
        // Only the lowercase word is read as true.
        QTest::newRow("capitals are false") << "0=TRUE" << false << qint64(0) << defaults;
        QTest::newRow("a bad key is skipped") << "x=3;5=7" << true << qint64(7) << defaults;
        QTest::newRow("a negative key is skipped") << "-5=3" << true << qint64(0) << defaults;
        // Blanks around the key and before the number are ignored, and the number ends at the
        // first character that is no digit.
        QTest::newRow("blanks and a tail") << " 5= -12abc" << true << qint64(-12) << defaults;
        // This is 2^32, which number 5 does not take, while number 7 in the machine's test holds
        // the smallest 64-bit value: the numbers differ in range.
        QTest::newRow("out of range") << "5=4294967296" << true << qint64(0) << defaults;
        QTest::newRow("empty pieces go") << "20=a,,b" << true << qint64(0) << QStringList{"a", "b"};
    }

    void theSandboxStateRecords()
    {
        QFETCH(QString, records);
        QFETCH(bool, on);
        QFETCH(qint64, five);
        QFETCH(QStringList, components);
        ZDrovSandboxState state;
        // Splitting the empty text of the first row yields one empty record, which has to change
        // nothing.
        state.readRecords(records.split(';'));
        QCOMPARE(state.flags.value(0), on);
        QCOMPARE(state.numbers.value(5), five);
        QCOMPARE(state.lists.value(20), components);
        ZDrovSandboxState again;
        // The written text begins with the tag, so the first piece is dropped before the records
        // are read back.
        again.readRecords(state.toText("tag").split(';').mid(1));
        QCOMPARE(again.flags, state.flags);
        QCOMPARE(again.numbers, state.numbers);
        QCOMPARE(again.lists, state.lists);
    }

    void theDefaultsAreWrittenInTheirOrder()
    {
        // The order is fixed but not numerical. An empty tag leaves the leading semicolon, and a
        // list ends in a comma, whose empty piece is dropped on reading.
        QCOMPARE(ZDrovSandboxState().toText({}),
                 ";0=true;1=false;2=true;27=false;3=false;4=false;13=false;12=false;11=false;9=true;18=false;19=false;"
                 "16=false;17=false;23=false;24=false;25=false;26=true;5=0;6=0;7=0;8=0;"
                 "20=ardo,slyd,calq,pdf,ofd,ardooffice,;21=;22=;");
    }

    void theSandboxFileIsBoundToTheMachine()
    {
        const QString tag = os::hardwareAddresses().value(0);
        // The tag is the first hardware address; a file that starts with another one is not this
        // machine's.
        test::writeFile(sandboxStatePath(), sandboxFile(tag + ";0=false;8=1;7=-9223372036854775808;"));
        ZDrovSandboxState state = readSandboxState();
        QCOMPARE(state.flags.value(0), false);
        QCOMPARE(state.numbers.value(8), 1);
        QCOMPARE(state.numbers.value(7), std::numeric_limits<qint64>::min());
        test::writeFile(sandboxStatePath(), sandboxFile("other;0=false;"));
        // The text switches flag 0 off, but its tag is foreign, so the default stands. The same
        // holds for a text that cannot be deciphered.
        QCOMPARE(readSandboxState().flags.value(0), true);
        test::writeFile(sandboxStatePath(), "not ciphered");
        QCOMPARE(readSandboxState().flags.value(0), true);

        // The state still carries the values read above, so the round trip covers the smallest
        // 64-bit number as well as a changed flag.
        state.flags[26] = false;
        QVERIFY(writeSandboxState(state));
        const ZDrovSandboxState read = readSandboxState();
        QCOMPARE(read.flags, state.flags);
        QCOMPARE(read.numbers, state.numbers);
    }

    // A link in the place of the state's folder, which may lead to a folder of the user's, is left as it is: the state
    // reads as the defaults and is not written where the link leads.
    void theSandboxStateIsNotWrittenThroughALinkInPlaceOfItsFolder()
    {
        const test::LinkToUsersFolder link(zrt::dirs::appData() + "/sandbox");
        QVERIFY(link.made());

        // An empty path is how the refusal shows, and both reading and writing go by it.
        QCOMPARE(sandboxStatePath(), QString());
        ZDrovSandboxState state;
        state.flags[26] = false;
        QVERIFY(!writeSandboxState(state));
        QCOMPARE(readSandboxState().flags.value(26), true);
        QVERIFY2(link.leftAsItIs(), qPrintable(link.state()));
    }

    // A link in the state's place is written through to a state kept elsewhere, and never over a file of the user's.
    void theSandboxStateIsWrittenThroughALinkOnlyToAState_data()
    {
        QTest::addColumn<bool>("aState");
        QTest::newRow("a state") << true;
        QTest::newRow("a file of the user's") << false;
    }
    void theSandboxStateIsWrittenThroughALinkOnlyToAState()
    {
        QFETCH(bool, aState);
        const QTemporaryDir home;
        const QString kept = home.filePath("kept");
        // One row puts a ciphered state with this machine's tag behind the link, the other plain
        // text. What is found there decides whether writing is allowed.
        const QByteArray before =
            aState ? sandboxFile(os::hardwareAddresses().value(0) + ";0=true;") : QByteArray("The user's own words.\n");
        test::writeFile(kept, before);
        QFile::remove(sandboxStatePath());
        QVERIFY(QFile::link(kept, sandboxStatePath()));
        // Later tests use the same path, so the link has to go even when a check returns early.
        const auto removeLink = qScopeGuard([] { QFile::remove(sandboxStatePath()); });

        ZDrovSandboxState state;
        state.flags[26] = false;
        QCOMPARE(writeSandboxState(state), aState);
        QVERIFY(QFileInfo(sandboxStatePath()).isSymLink());
        QCOMPARE(test::readFile(kept) == before, !aState);
        // Flag 26 is on by default. It reads as off only if the write went through; behind the
        // refused link lies no state, so the default is read.
        QCOMPARE(readSandboxState().flags.value(26), !aState);
    }

    void switchingTheSandboxWritesOnlyChanges()
    {
        QFile::remove(sandboxStatePath());
        ZDrovOptionCenterProxy proxy;
        QVERIFY(proxy.optionSandBoxState());
        proxy.setOptionSandBoxState(false);
        const ZDrovSandboxState state = readSandboxState();
        QCOMPARE(state.flags.value(0), false);
        // Switching the sandbox off also sets number 8 to 1, and switching it on again puts it
        // back to 0.
        QCOMPARE(state.numbers.value(8), 1);
        // With the file gone, a second call with the same value shows that nothing is written: the
        // file does not come back. The proxy still answers off from memory, where a missing file
        // would mean on.
        QVERIFY(QFile::remove(sandboxStatePath()));
        proxy.setOptionSandBoxState(false);
        QVERIFY(!QFile::exists(sandboxStatePath()));
        QVERIFY(!proxy.optionSandBoxState());
        proxy.setOptionSandBoxState(true);
        QCOMPARE(readSandboxState().numbers.value(8), 0);
    }

    void aSandboxStateThatCannotBeStoredIsNotTaken()
    {
        QFile::remove(sandboxStatePath());
        // A folder where the file belongs cannot be replaced by it.
        QVERIFY(QDir().mkpath(sandboxStatePath()));
        ZDrovOptionCenterProxy proxy;
        QVERIFY(proxy.optionSandBoxState());
        proxy.setOptionSandBoxState(false);
        // The write failed, so the proxy keeps its old value and does not show a state that would
        // be lost at the next start.
        QVERIFY(proxy.optionSandBoxState());
        QVERIFY(QDir().rmdir(sandboxStatePath()));

        // A new account has no data folder yet.
        QVERIFY(QDir(os::dataDir()).removeRecursively());
        proxy.setOptionSandBoxState(false);
        QVERIFY(!proxy.optionSandBoxState());
        QCOMPARE(readSandboxState().flags.value(0), false);
    }

    void theSandboxEntryShows()
    {
        QFile::remove(sandboxStatePath());
        ZDrovOptionCenterProxy proxy;
        QSignalSpy visible(&proxy, &ZDrovOptionCenterProxy::sandBoxEntryVisibleChange);
        // With no switch set the entry is hidden, even though the sandbox is on by default.
        QVERIFY(!proxy.isShowSandBoxEntry());
        proxy.initSandBoxEntryFromZLantrel();
        test::setSwitches({{"Sandbox", true}});
        // On by default.
        QVERIFY(proxy.isShowSandBoxEntry());
        test::writeFile(sandboxStatePath(), sandboxFile(os::hardwareAddresses().value(0) + ";0=false;8=1;"));
        // The sandbox is off here, but number 8 at 1 keeps the entry in sight. The file was
        // changed behind the proxy's back, so it is read anew at each question.
        QVERIFY(proxy.isShowSandBoxEntry());
        test::writeFile(sandboxStatePath(), sandboxFile(os::hardwareAddresses().value(0) + ";0=false;8=0;"));
        // Off and with number 8 at 0, nothing speaks for the entry until the remote value arrives.
        QVERIFY(!proxy.isShowSandBoxEntry());
        QVERIFY(test::deliverRemoteGroup(53978, {{"enable", true}}));
        QVERIFY(proxy.isShowSandBoxEntry());

        proxy.initSandBoxEntryFromZLantrel();
        // Neither of the two calls so far has announced anything; it takes the second switch for
        // that.
        QCOMPARE(visible.count(), 0);
        test::setSwitches({{"Vesquo", true}});
        proxy.initSandBoxEntryFromZLantrel();
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.first(), QVariantList{true});
        test::setSwitches({{"Sandbox", false}, {"Vesquo", false}});
        // The remote value is still set, but without the switches it does not show the entry.
        QVERIFY(!proxy.isShowSandBoxEntry());
    }

    void theIndividualWindowModeIsConfirmed()
    {
        test::setSwitches({{"DocumentIndividualWinMode", QJsonObject{{"supported", true}}}});
        QVERIFY(ZDrovUtils::isDocumentIndividualWinSupported());
        ZDrovOptionCenterProxy proxy;
        QSignalSpy changes(&proxy, &ZDrovOptionCenterProxy::documentIndividualWinModeChanged);
        // Without a window to stand on no confirmation is shown and the answer is no; nothing is
        // armed here that could close one.
        QVERIFY(!proxy.showIndividualWinModeConfirmDialog(nullptr, true));
        ZDrovMainWindow window;

        // Armed before the call, which blocks until the confirmation is closed.
        answerConfirmation(ZLiteContentDlg::ConfirmButton);
        QVERIFY(proxy.showIndividualWinModeConfirmDialog(&window, true));
        QVERIFY(individualWinSetting());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst(), QVariantList{true});
        // Stored already: nothing to tell.
        answerConfirmation(ZLiteContentDlg::ConfirmButton);
        // The return value tells of the user's consent and not of a change, so it is true here as
        // well.
        QVERIFY(proxy.showIndividualWinModeConfirmDialog(&window, true));
        QCOMPARE(changes.count(), 0);

        // The options centre puts its control back.
        answerConfirmation(ZLiteContentDlg::CancelButton);
        QVERIFY(!proxy.showIndividualWinModeConfirmDialog(&window, false));
        answerConfirmation(ZLiteContentDlg::ConfirmButton, true);
        QVERIFY(!proxy.showIndividualWinModeConfirmDialog(&window, false));
        // Cancelling and closing both report the mode that is still stored, true, so that a
        // control already moved to false returns to it.
        QCOMPARE(changes, (QList<QVariantList>{{true}, {true}}));
        QVERIFY(individualWinSetting());
    }

    void cacheSizesAreTold_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("1023") << qint64(1023) << "0 KB";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        // The unit changes only above the bound: 2^20 bytes are still 1024.0 KB, and one byte more
        // is 1.0 MB. The same goes for 2^30, whereas 1024 bytes already make 1.0 KB.
        QTest::newRow("2^20") << (qint64(1) << 20) << "1024.0 KB";
        QTest::newRow("2^20+1") << (qint64(1) << 20) + 1 << "1.0 MB";
        QTest::newRow("2^30") << (qint64(1) << 30) << "1024.0 MB";
        QTest::newRow("2^30+1") << (qint64(1) << 30) + 1 << "1.0 GB";
        // 3 * 2^29 is 1.5 * 2^30.
        QTest::newRow("1.5 GB") << (qint64(3) << 29) << "1.5 GB";
    }

    void cacheSizesAreTold()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, told);
        QCOMPARE(ZDrovCacheManager::formatCacheSize(bytes), told);
    }

    void theTilesOfThisProcessStay()
    {
        const QString root = zrt::dirs::tolvaneHome() + "/PDF/Cache/tile_cache_trial/";
        // The folder is named by the process id, which is how the tiles in use are told from those
        // left by others.
        const QString own = root + QString::number(QCoreApplication::applicationPid());
        test::writeFile(own + "/t", QByteArray(100, 'x'));
        test::writeFile(root + "1/t", QByteArray(10, 'x'));
        test::writeFile(root + "junk/a/t", QByteArray(5, 'x'));
        ZDrovOptionCenterProxy proxy;
        // 10 bytes of process 1 and 5 of the folder that is no process id; the 100 of this process
        // are not counted.
        QCOMPARE(proxy.getOtherCacheSize(), "15");
        // Clearing returns the size that is left and not the size that was freed.
        QCOMPARE(proxy.clearOtherCache(), "0");
        QVERIFY(QFile::exists(own + "/t"));
        QVERIFY(!QFile::exists(root + "1") && !QFile::exists(root + "junk"));
        QCOMPARE(proxy.getOtherCacheSize(), "0");
    }

    // The tiles are the suite's own: where a link in the place of their folder or of another process's leads, nothing
    // is counted or removed.
    void noTilesAreClearedThroughALink_data()
    {
        QTest::addColumn<bool>("ofTheRoot");
        QTest::newRow("the tiles' folder") << true;
        QTest::newRow("another process's tiles") << false;
    }
    void noTilesAreClearedThroughALink()
    {
        QFETCH(bool, ofTheRoot);
        const QString root = zrt::dirs::tolvaneHome() + "/PDF/Cache/tile_cache_trial";
        // Earlier tests leave their folder here, and a link cannot be made in a place that is
        // taken.
        QDir(root).removeRecursively();
        const test::LinkToUsersFolder link(ofTheRoot ? root : root + "/1");
        QVERIFY(link.made());
        // Named like another process's tiles, so that through a link to the root it would be
        // counted as 10 bytes and removed.
        test::writeFile(link.users.folder + "/2/t", QByteArray(10, 'x'));
        // Taken after the file was written, so the comparison below covers it too.
        const QString before = link.users.state();
        ZDrovOptionCenterProxy proxy;
        QCOMPARE(proxy.getOtherCacheSize(), "0");
        QCOMPARE(proxy.clearOtherCache(), "0");
        QCOMPARE(link.users.state(), before);
        QVERIFY(QFile::exists(link.users.folder + "/2/t"));
        QVERIFY(QFileInfo(link.place).isSymLink());
    }

    void theTemporaryCachesAnswerLater()
    {
        ZDrovOptionCenterProxy proxy;
        QSignalSpy results(&proxy, &ZDrovOptionCenterProxy::sigTemporaryCacheResult);
        // The size is not known yet: the caller gets the id of its request, and the signal carries
        // the same id with the result.
        const QString id = proxy.temporaryCacheSizeReqId();
        QVERIFY(!id.isEmpty());
        const test::SentCall call = test::callsTo(calls, "lumoIpcCall").last();
        QCOMPARE(call.as<ardo::lumo::LumoIpcArg>().method, "getSanboxCloudCacheSize");
        ardo::lumo::LumoIpcResult result;
        result.state = 0;
        // The size arrives as a number and is passed on as text, "2048".
        result.resultMap["response"] = R"({"bytes":2048})";
        // The noted slot is called directly, since this response has no error code and inner data
        // such as answerOf would build.
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1(), Q_ARG(bool, true),
                                          Q_ARG(QString, call.id), Q_ARG(ardo::lumo::LumoIpcResult, result)));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first(), QVariantList({id, "2048"}));
        QVERIFY(!proxy.isAutoCleanCloudCacheEnable());
    }
};

DROV_APP_TEST_MAIN(OptionCenterTest, test::ShellApplication)
#include "tst_optioncenter.moc"
