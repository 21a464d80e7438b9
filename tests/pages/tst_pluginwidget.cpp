#include "pages/plugin/zdrovpluginwidget.h"
#include "support/switches.h"
#include "support/testmain.h"

using W = ZDrovPluginWidget;

// The table of the types' modules is filled by the first load by type, for the rest of the process: each check below
// depends on what came before it.
class TestPluginWidget : public QObject
{
    Q_OBJECT

private slots:
    void theModulesOfTheTypesAreKnownFromTheFirstLoadOn()
    {
        test::setSwitches({{"DrovStartPage", false}});
        QVERIFY(W::getLibraryName(W::pageCloudDocs).isEmpty());
        QVERIFY(W::getLibraryName(W::pageStartPage).isEmpty());

        W::loadLibrary(W::pageHelp);
        QVERIFY2(W::getLibraryName(W::pageCloudDocs).endsWith("/libzclouddocs.so"),
                 qPrintable(W::getLibraryName(W::pageCloudDocs)));
        QVERIFY(W::getLibraryName(W::pageNewDocSearch).endsWith("/libzstartznewdocspage.so"));
        QVERIFY(W::getLibraryName(W::pageArdo).isEmpty());

        // The start page's row reflects the switch as it was when the table was filled.
        test::setSwitches({{"DrovStartPage", true}});
        W::loadLibrary(W::pageStartPage);
        QVERIFY(W::getLibraryName(W::pageStartPage).isEmpty());
    }
};

DROV_TEST_MAIN(TestPluginWidget)

#include "tst_pluginwidget.moc"
