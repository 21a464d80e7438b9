#include "dozovov/theme/zthemeloader.h"
#include "support/testmain.h"

// A process of its own, because the theme must be prepared before the loader is first asked for.
class TestThemePrepare : public QObject
{
    Q_OBJECT

private slots:
    void loaderTakesThePreparedTheme()
    {
        ZThemeLoader::prepareDefaultTheme();
        ZThemeLoader::prepareDefaultTheme();
        const ZTheme &theme = ZThemeLoader::instance()->theme();
        const auto read = ZTheme::load(ZThemeLoader::DefaultLightTheme, {ZThemeLoader::BuiltInRoot});
        QVERIFY(read);
        QCOMPARE(theme.name(), QString(ZThemeLoader::DefaultLightTheme));
        QCOMPARE(theme.errors(), QStringList());
        QCOMPARE(theme.iconNames(), read->iconNames());
        QCOMPARE(theme.paletteColor("accent"), read->paletteColor("accent"));
        QVERIFY(theme.paletteColor("accent").isValid());
        QVERIFY(ZThemeLoader::instance()->takeStartTheme(ZThemeLoader::DefaultLightTheme));

        // Once the loader exists there is nothing left to prepare.
        ZThemeLoader::prepareDefaultTheme();
        QCOMPARE(ZThemeLoader::instance()->theme().name(), QString(ZThemeLoader::DefaultLightTheme));
    }
};

DROV_GUI_TEST_MAIN(TestThemePrepare)
#include "tst_themeprepare.moc"
