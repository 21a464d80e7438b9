#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/settings/skincentercommands.h"
#include "zrt/settings.h"

class TidyModeTest : public QObject
{
    Q_OBJECT

private slots:
    void ribbonsFollowWithoutASkinCentre()
    {
        const auto layout = [] { return zrt::ZVersionSettings().value("calq/calqruzuziv/RbCategoryLayout"); };
        const int command = int(SkinCenterCommand::SetTidyMode);
        handleSkinCenterCommand(command, {{"isTidyMode", false}});
        QVERIFY(!layout().isValid());
        handleSkinCenterCommand(command, {{"isTidyMode", true}});
        QCOMPARE(layout(), QVariant(4));
        handleSkinCenterCommand(command, {});
        handleSkinCenterCommand(99, {{"isTidyMode", false}});
        QCOMPARE(layout(), QVariant(4));
        handleSkinCenterCommand(command, {{"isTidyMode", false}});
        QCOMPARE(layout(), QVariant(1));
    }
};

DROV_APP_TEST_MAIN(TidyModeTest, test::ShellApplication)
#include "tst_tidymode.moc"
