#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/zregioncheck.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "pages/close/zdrovclosehandler.h"
#include "startup/switching/relaunch.h"
#include "startup/switching/zlangswitchmanager.h"
#include "startup/switching/znetworkswitchmanager.h"
#include "startup/switching/zregiondetectionmanager.h"
#include "startup/switching/ztimezonemanager.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/productpath.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {

using ardo::lumo::LumoIpcArg;
using ardo::lumo::LumoIpcResult;

QString productPath()
{
    return zrt::ZCommonSettings().value("ProductPath").toString();
}

QString utf16Base64(const QString &text)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toBase64());
}

LumoIpcResult answer(int code)
{
    LumoIpcResult result;
    result.state = 0;
    result.resultMap["response"] = QJsonDocument(QJsonObject{{"code", code}}).toJson().toStdString();
    return result;
}

} // namespace

class TestSwitching : public QObject
{
    Q_OBJECT

    QVector<test::SentCall> calls;
    ZDrovCloudSvrProxy *cloud = nullptr;

    void signIn(const QString &user, const QString &company)
    {
        ZLumoIpcLoginCache login;
        login.userID = user;
        login.companyID = company;
        login.isLogined = !user.isEmpty();
        cloud->setLoginInfo(login);
    }

    QVector<test::SentCall> lumoCalls(const char *method) const
    {
        QVector<test::SentCall> found;
        for (const test::SentCall &call : test::callsTo(calls, "lumoIpcCall"))
            if (call.as<LumoIpcArg>().method == method)
                found << call;
        return found;
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    void relaunchArguments()
    {
        QCOMPARE(relaunch::arguments(false, "language_changed"), (QStringList{"/drovane", "/from=language_changed"}));
        QCOMPARE(relaunch::arguments(true, "timezone_changed"), (QStringList{"/ardooffice", "/from=timezone_changed"}));
    }

    // Only the action's exact name restarts; the recent-file service announces none here, and connecting says nothing.
    void networkSwitchFollowsOnlyRestartProcess()
    {
        zmultinetwork::ZNetworkSwitchManager *networks = zmultinetwork::ZNetworkSwitchManager::instance();
        networks->setActionNetworkSwitchProperty();
        QVERIFY(drovApp->property("ActionNetworkSwitch").toBool());
        networks->slotNotifyActionsMapDefault({{"type", "RestartProcess"}});
        networks->slotNotifyActionsMapDefault({{"from", "restartProcess"}});
        QVERIFY(drovApp->findChildren<ZDrovCloseHandler *>().isEmpty());
    }

    void productPathIsWrittenOnChange()
    {
        writeProductPathSetting("/offline");
        QCOMPARE(productPath(), utf16Base64("cfgs/offline/product_new.dat"));
        writeProductPathSetting(QString());
        QCOMPARE(productPath(), utf16Base64("cfgs/product_new.dat"));
    }

    void regionAnswersRecordTheOtherConfiguration()
    {
        zrt::ZCommonSettings().remove("ProductPath");
        ZRegionDetectionManager *regions = ZRegionDetectionManager::instance();
        // No answer, or the configuration in force, changes nothing.
        regions->onRegionChecked({false, true});
        regions->onRegionChecked({true, false});
        QCOMPARE(productPath(), QString());
        regions->onRegionChecked({true, true});
        QCOMPARE(productPath(), utf16Base64("cfgs/offline/product_new.dat"));
    }

    // The zone is stored only once the service has taken it, so that a refused one is sent again.
    void timeZoneIsStoredOnlyWhenTaken()
    {
        ztimezone::ZTimeZoneManager zones;
        const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        const QString key = ztimezone::ZTimeZoneManager::storeKey("7");
        zrt::zcc::flushWrite(key, QString());
        calls.clear();

        signIn("7", "9");
        QCOMPARE(lumoCalls("setDeviceTimeZone").size(), 1);
        test::SentCall sent = lumoCalls("setDeviceTimeZone").first();
        QCOMPARE(QString::fromStdString(sent.as<LumoIpcArg>().argMap["timeZone"]), zone);
        QVERIFY(QMetaObject::invokeMethod(sent.receiver, sent.slot.toLatin1(), Q_ARG(bool, true),
                                          Q_ARG(QString, sent.id), Q_ARG(ardo::lumo::LumoIpcResult, answer(1))));
        QCOMPARE(zrt::zcc::flushRead(key).toString(), QString());

        signIn({}, {});
        signIn("7", "9");
        QCOMPARE(lumoCalls("setDeviceTimeZone").size(), 2);
        sent = lumoCalls("setDeviceTimeZone").last();
        QVERIFY(QMetaObject::invokeMethod(sent.receiver, sent.slot.toLatin1(), Q_ARG(bool, true),
                                          Q_ARG(QString, sent.id), Q_ARG(ardo::lumo::LumoIpcResult, answer(0))));
        QCOMPARE(zrt::zcc::flushRead(key).toString(), zone);

        signIn({}, {});
        signIn("7", "9");
        QCOMPARE(lumoCalls("setDeviceTimeZone").size(), 2);
        // A personal account sends nothing.
        signIn("8", "0");
        QCOMPARE(lumoCalls("setDeviceTimeZone").size(), 2);
    }

    void languageListKeepsItsEntriesInOrder()
    {
        test::setSwitches({{"MultiLanguage", true}, {"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
        QVERIFY(languages);
        QSignalSpy finished(languages, &zmultilang::ZLangSwitchManager::sig_langInitFinished);
        languages->slot_fileLoadFinished(R"({"list": [{"lang": "zh_CN", "name_current_lang": "A", "online": true},
            {"lang": "ja_JP", "name_current_lang": "B"}, {"lang": "en_US", "type": "t"}]})");
        QCOMPARE(finished.size(), 1);
        QCOMPARE(languages->languageInfos().size(), 2);
        QCOMPARE(languages->languageInfo("zh_CN").state, 2);
        QCOMPARE(languages->languageInfo("en_US").type, QString("t"));
        QCOMPARE(languages->languageInfo("en_US").state, 1);
        QCOMPARE(languages->languageInfo("ja_JP").name_current_lang, QString());
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0"}}}});
    }

    // The prompt keeps at least its frame's size and can be moved by its title.
    void theRestartPromptMovesByItsTitle()
    {
        test::TabbedWindow window;
        zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
        QVERIFY(languages->setLanguage("zh_CN"));
        ZLiteContentDlg *prompt = window->findChild<ZLiteContentDlg *>("languageRestartDialog");
        QVERIFY(prompt && prompt->isVisible());
        const QSize frame = prompt->getFrame()->size();
        QVERIFY2(frame.width() >= ZLiteStyle::dpiScaled(438) && frame.height() >= ZLiteStyle::dpiScaled(188),
                 qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));

        const QPoint before = prompt->pos();
        const QPoint title = prompt->getFrame()->geometry().topLeft() + QPoint(60, 10);
        const QPoint step(30, 20);
        QMouseEvent press(QEvent::MouseButtonPress, title, prompt->mapToGlobal(title), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, title + step, prompt->mapToGlobal(title) + step, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, title + step, prompt->mapToGlobal(title) + step, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(prompt, &press);
        QApplication::sendEvent(prompt, &move);
        QApplication::sendEvent(prompt, &release);
        QCOMPARE(prompt->pos(), before + step);
        prompt->close();
    }

    void applyingALanguageStoresItAndAsksTheServiceToRestart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("direction");
        QTest::newRow("arabic") << "ar_SA"
                                << "1";
        QTest::newRow("arabic in upper case") << "AR_SA"
                                              << "0";
        QTest::newRow("chinese") << "zh_CN"
                                 << "0";
    }

    void applyingALanguageStoresItAndAsksTheServiceToRestart()
    {
        QFETCH(QString, language);
        QFETCH(QString, direction);
        calls.clear();
        zmultilang::ZLangSwitchManager::instance()->applyLanguage(language);
        QCOMPARE(zrt::ZCommonSettings().value("languages").toString(), language);
        QCOMPARE(zrt::ZOfficeArdoSettings().value("Application Settings/DocumentViewDirection").toString(), direction);
        const QVector<test::SentCall> notices = test::callsTo(calls, "notifyLanguageSwitch");
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().record.toStringList(),
                 (QStringList{language, "/notifyRestartProcess", "/notQuitzxApp"}));
    }
};

DROV_APP_TEST_MAIN(TestSwitching, test::ShellApplication)
#include "tst_switching.moc"
