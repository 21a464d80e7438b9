/*
 * Signs an account in and out through the cloud service and checks that one manager, watched by
 * one signal spy throughout, switches its current settings each time, so the signal counts add up
 * from 1 to 3.
 */
#include "app/zdrovapplication.h"
#include "backup/syncsettings/zsyncsettings.h"
#include "backup/syncsettings/zsyncsettingsmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>

// The settings store follows the account that the cloud service reports.
class SyncSettingsUserTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSignedInUser()
    {
        ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        QVERIFY(cloud);
        ZSyncSettingsManager manager;
        QSignalSpy changed(&manager, &ZSyncSettingsManager::userChanged);
        // With nobody signed in, the current user is the one named "default".
        ISyncSettingsController *guest = manager.getCurUserSettings("app");
        QCOMPARE(guest, manager.getUserSettings("default", "app"));

        ZLumoIpcLoginCache login;
        login.userID = QStringLiteral("7");
        login.isLogined = true;
        cloud->setLoginInfo(login);
        QCOMPARE(changed.size(), 1);
        ISyncSettingsController *signedIn = manager.getCurUserSettings("app");
        QCOMPARE(signedIn, manager.getUserSettings("7", "app"));
        QVERIFY(signedIn != guest);

        // A change of the account's details alone is passed on too.
        emit cloud->userInfoChanged();
        QCOMPARE(changed.size(), 2);

        // An empty login signs the user out. The last check compares pointers, so the manager has
        // to hand back the very controller that it gave before the sign-in.
        cloud->setLoginInfo(ZLumoIpcLoginCache());
        QCOMPARE(changed.size(), 3);
        QCOMPARE(manager.getCurUserSettings("app"), guest);
    }
};

DROV_APP_TEST_MAIN(SyncSettingsUserTest, test::ShellApplication)
#include "tst_syncsettingsuser.moc"
