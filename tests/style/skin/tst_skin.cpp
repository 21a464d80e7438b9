/*
 * Drives ZDrovSkin through switching, storing, following the system, installed skins and values
 * laid over a skin, and reads the result from the skin object, the application palette or the
 * theme data. State lives in settings and folders that outlast a skin object, so init() resets the
 * main ones before each test function. Tests that need something in place at a start write it
 * first and construct the skin afterwards.
 */
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "style/metrics/zdrovstyle.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskinimpl.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QToolTip>
#include <QtTest>

namespace {

const QString Light = "2019white";
const QString Dark = "2019white_dark";

void setSystemDark(bool dark)
{
    // The system's value is the reverse of the argument: 0 stands for dark and 1 for light.
    os::Registry(os::Hive::User, ZLiteuiSkinUtil::SystemThemeKey).setValue("AppsUseLightTheme", dark ? 0 : 1);
}

void setFollowSystem(bool follow)
{
    zrt::ZPluginsSettings().setValue("zskincenter/followSystem", follow);
}

void installSkin(const QString &folder, const QByteArray &accent = "#123456")
{
    // Writes the two files that the tests need for a skin. No icon is among them, which matters
    // where icon paths are checked.
    test::writeFile(folder + "/theme.ini", "base = 2019white\ntitle = Installed\n");
    test::writeFile(folder + "/palette.theme", "[palette]\naccent = " + accent + '\n');
}

QStringList catalogue(const ZDrovSkin &skin)
{
    QStringList names;
    for (const ZCompendSkinInfo &info : skin.getCompendSkinInfoList())
        names << info.name;
    return names;
}

} // namespace

/// A new ZDrovSkin stands for a new start of the program.
class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName("ardooffice"); }

    void init()
    {
        // Following is switched off before the skin is constructed, so that a dark system left by
        // the previous test cannot influence it. Saving an empty name then makes the next start
        // fall back to the light skin.
        setFollowSystem(false);
        setSystemDark(false);
        ZDrovSkin skin;
        skin.saveSkin({}, true);
        skin.clearSkinHistory();
        QDir(skin.customThemesRootPath()).removeRecursively();
    }

    void aSavedSwitchSurvivesARestart()
    {
        {
            ZDrovSkin skin;
            QVERIFY(qobject_cast<ZDrovStyle *>(QApplication::style()));
            QCOMPARE(skin.getSkinName(), Light);
            QSignalSpy changed(&skin, &ZDrovSkin::skinChanged);
            // The second argument decides whether the switch is remembered. Dark is saved, while
            // 2019gov is applied without being saved, so the history holds Dark alone and the next
            // start returns to Dark.
            skin.switchSkin(Dark, true, true, false);
            QCOMPARE(changed.size(), 1);
            QVERIFY(skin.isChanged() && skin.isDarkSkin() && skin.isDefaultSkin());
            skin.switchSkin("2019gov", false, true, false);
            QCOMPARE(skin.getSkinHistory(), QStringList(Dark));
        }
        // The first skin object is gone by now, so the name can only come from the stored state. A
        // skin applied at start does not count as a change.
        const ZDrovSkin skin;
        QCOMPARE(skin.getSkinName(), Dark);
        QVERIFY(!skin.isChanged());
        QCOMPARE(QApplication::palette().window().color(), ZDrawHelper::paletteColor("surface"));
    }

    void toolTipsFollowTheSkin()
    {
        ZDrovSkin skin;
        skin.switchSkin(Dark, false, true, false);
        QToolTip::showText({100, 100}, "A tool tip");
        // Relies on the tip being the first top-level widget, so the test must not open a window
        // before it.
        QWidget *tip = QApplication::topLevelWidgets().value(0);
        QVERIFY(tip && tip->inherits("QTipLabel"));
        const QImage picture = tip->grab().toImage();
        test::savePicture(picture, "tooltip-" + Dark);
        QCOMPARE(picture.pixelColor(3, 3), ZDrawHelper::paletteColor("popup"));
        QCOMPARE(tip->palette().toolTipText().color(), ZDrawHelper::paletteColor("text"));
        delete tip;
    }

    void aRefusedSwitchKeepsTheStoredSkin()
    {
        ZDrovSkin skin;
        skin.switchSkin(Dark, true, true, false);
        installSkin(skin.customThemesRootPath() + "/outside");
        installSkin(skin.getUserSkinConfigPath({}) + "/inside");
        // The two path names lead to skins that do exist, seen from the user's folder. They must
        // therefore be refused for being paths and not for want of files, and a refusal must leave
        // the stored name and history as they were although saving was asked for.
        for (const char *name : {"unknown", "../outside", "./inside", ""}) {
            skin.switchSkin(name, true, true, true);
            QCOMPARE(skin.getSkinName(), Dark);
            QCOMPARE(skin.getCurLastSaveSkinName(), Dark);
            QCOMPARE(skin.getSkinHistory(), QStringList(Dark));
        }

        // The engine refuses the skin that is already on, but the user has chosen it all the same.
        skin.switchSkin(Light, false, true, false);
        skin.switchSkin(Light, true, true, false);
        QCOMPARE(skin.getCurLastSaveSkinName(), Light);
        QCOMPARE(skin.getSkinHistory(), QStringList({Light, Dark}));
    }

    void followingTheSystemAtStart_data()
    {
        QTest::addColumn<bool>("follow");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("applied");
        QTest::newRow("to dark") << true << true << Light << Dark;
        QTest::newRow("to light") << true << false << Dark << Light;
        QTest::newRow("nothing stored") << true << true << "" << Dark;
        // With no dark counterpart to change to, the stored skin stays on even though the system
        // is dark.
        QTest::newRow("no dark variant") << true << true << "2019gov"
                                         << "2019gov";
        QTest::newRow("not following") << false << true << Light << Light;
        QTest::newRow("stored skin is gone") << false << false << "gone" << Light;
    }

    void followingTheSystemAtStart()
    {
        QFETCH(bool, follow);
        QFETCH(bool, systemDark);
        QFETCH(QString, stored);
        // This temporary skin only stores the name and is destroyed at the end of the statement.
        // Following is still off from init(), and the skin constructed last is the one that meets
        // the new settings.
        ZDrovSkin().saveSkin(stored, true);
        setFollowSystem(follow);
        setSystemDark(systemDark);
        QTEST(ZDrovSkin().getSkinName(), "applied");
    }

    void followingTheSystemWhileRunning()
    {
        const ZDrovSkin skin;
        QSignalSpy noticed(&skin, &ZDrovSkin::lightThemeRegChanged);
        setSystemDark(true);
        EVENTUALLY(!noticed.isEmpty());
        // The change is signalled even when the skin does not follow the system, but the skin
        // itself stays.
        QCOMPARE(skin.getSkinName(), Light);

        setFollowSystem(true);
        noticed.clear();
        // The system is still dark from the step above. It is first brought back to light and the
        // notice awaited, so that the next write is a real change, seen while following is on.
        setSystemDark(false);
        EVENTUALLY(!noticed.isEmpty());
        setSystemDark(true);
        BECOMES(skin.getSkinName(), Dark);
        setSystemDark(false);
        BECOMES(skin.getSkinName(), Light);
    }

    void aSkinStoredElsewhereIsFollowed()
    {
        const ZDrovSkin skin;
        // A separate engine object writes the choice, so the running skin has to notice the stored
        // change by itself.
        ZSkin().setUserUsingSkin({}, Dark, {ZDrovSkinImpl::Product});
        BECOMES(skin.getSkinName(), Dark);
    }

    void eachUserHasASkin()
    {
        ZDrovSkin skin;
        auto *engine = skin.findChild<ZSkin *>();
        engine->setUserUsingSkin("42", Dark, {ZDrovSkinImpl::Product});
        engine->switchUserId("42");
        QVERIFY(skin.isDarkSkin() && skin.isChanged());
        engine->switchUserId({});
        QCOMPARE(skin.getSkinName(), Light);
        // A user id made of parent steps must not lead out of the skins folder: the resulting path
        // still lies directly below the root.
        QCOMPARE(QFileInfo(skin.getUserSkinConfigPath("../..")).path(), skin.customThemesRootPath());
    }

    void installedSkinsFollowTheShippedOnes()
    {
        ZDrovSkin skin;
        installSkin(skin.getUserSkinConfigPath({}) + "/ocean");
        installSkin(skin.getUserSkinConfigPath({}) + '/' + Light);
        // The installed folder that bears the light skin's name adds no second entry; a shipped
        // name is listed once.
        QCOMPARE(catalogue(skin), QStringList({Light, Dark, "ocean"}));
        QVERIFY(skin.isPluginSkin("ocean") && skin.isPluginSkin("2019gov") && !skin.isPluginSkin(Dark));
        skin.switchSkin("ocean", false, true, false);
        QCOMPARE(ZDrawHelper::paletteColor("accent"), QColor("#123456"));

        test::setSwitches({{"2019gov", true}, {"SkinCenterShowGraySkin", true}});
        QCOMPARE(catalogue(skin), QStringList({"2019gov", Light, Dark, "2019dark", "ocean"}));
        // Takes the four shipped skins and leaves out ocean, which was installed without an icon.
        for (const ZCompendSkinInfo &info : skin.getCompendSkinInfoList().mid(0, 4))
            QVERIFY2(QFile::exists(info.iconPath), qPrintable(info.iconPath));
    }

    void userValuesAndSubPackagesLieOverEverySkin()
    {
        {
            ZDrovSkin skin;
            QTemporaryDir package;
            test::writeFile(package.filePath("a.theme"), "[Module]\nradius = 3\n");
            QVERIFY(skin.addSubPackage("module", package.path()));
            QVERIFY(!skin.addSubPackage("missing", package.filePath("missing")));
            skin.setUserThemeData("hint", "ZDrovTab", "radius", {"11"});
            skin.saveUserCfg();
            // The switch comes after the package and the user value were added, to show that a
            // change of skin does not drop what lies over it.
            skin.switchSkin(Dark, false, true, false);
            QCOMPARE(ZDrawHelper::getHintFromTheme("Module", "radius"), 3);
            QVERIFY(skin.removeSubPackage("module"));
            QVERIFY(!ZDrawHelper::hasThemeClass("Module"));
        }
        ZDrovSkin skin;
        QCOMPARE(ZDrawHelper::getHintFromTheme("ZDrovTab", "radius"), 11);
        skin.removeUserThemeData();
        QVERIFY(ZDrawHelper::getHintFromTheme("ZDrovTab", "radius") != 11);
    }

    void theOldSkinsFolderIsTakenOver()
    {
        const QString oldRoot = zrt::dirs::officeHome() + '/' + ZLiteuiSkinUtil::getOldSkinsFolderName();
        // The old folder must be filled before the skin is constructed, because construction moves
        // the skins over. The user folder user_1 turns up under user id 1, while default is not
        // carried over under that name.
        installSkin(oldRoot + "/user_1/ocean");
        installSkin(oldRoot + "/default/ocean");
        const ZDrovSkin skin;
        QVERIFY(QFile::exists(skin.getUserSkinConfigPath("1") + "/ocean/theme.ini"));
        QVERIFY(!QFile::exists(skin.customThemesRootPath() + "/default"));
        // init() does not clear the old folder, so what is left in it would be met by a later
        // start.
        QDir(oldRoot).removeRecursively();
    }
};

DROV_GUI_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
