/*
 * Checks that the window survives the closing of a new-documents page and of one help page out of
 * two, while closing the last help page emits tabWithoutDoc once and takes the window along.
 */
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

/// The switch is read once in a process, so this has one of its own.
class LastDocumentTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::setSwitches({{"CloseAppWithoutDoc", true}}); }

    void onlyTheLastDocumentTakesTheWindowAlong()
    {
        const test::TabbedWindow window;
        const QSignalSpy withoutDoc(window->tabBar(), &ZDrovTabBar::tabWithoutDoc);
        const auto open = [&](ZDrovPage::WidgetType type) {
            const QPointer<ZDrovTab> tab = window.addTab("Title", type)->getTab();
            // A tab that does not become visible in time comes back as null.
            return QTest::qWaitFor([&] { return tab->isVisible(); }, test::Patience) ? tab : nullptr;
        };

        const QPointer<ZDrovTab> newDocuments = open(ZDrovPage::pageNewDocs);
        newDocuments->tryClose();
        EVENTUALLY(!newDocuments);
        const QPointer<ZDrovTab> first = open(ZDrovPage::pageHelp);
        const QPointer<ZDrovTab> last = open(ZDrovPage::pageHelp);
        first->tryClose();
        EVENTUALLY(!first);
        // Covers both closings so far, since the spy has listened from the start.
        QVERIFY(withoutDoc.isEmpty());

        last->tryClose();
        // The signal is due as soon as tryClose() returns; the window may go later.
        QCOMPARE(withoutDoc.size(), 1);
        EVENTUALLY(!window.get());
    }
};

DROV_APP_TEST_MAIN(LastDocumentTabTest, test::ShellApplication)
#include "tst_lastdocumenttab.moc"
