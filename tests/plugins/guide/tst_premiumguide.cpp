/*
 * Exercises the premium guide page by itself and then through the start-up pane that opens it. The
 * page keeps its tabs, list stack, heading and colour on one current category and announces a
 * change with sig_infoSend; the pane passes that on as a posted event, which the tests read back.
 * The pane's onViewMore() does not return until the page is closed, so whatever a test does on
 * that page must be queued before the call. initTestCase() puts a recording channel into the cloud
 * service before any pane exists.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "plugins/guide/zpremiumguidepage.h"
#include "plugins/guide/zstartupguidepaneadvertise.h"
#include "support/desktop.h"
#include "support/namedcontrols.h"
#include "support/recorded.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/system/zdrovsharedmemory.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Compared as whole text, so it must match the page's style sheet to the letter. The leading dot
// limits the rule to QWidget itself, leaving out subclasses such as labels.
constexpr char Shaded[] = ".QWidget{background:rgba(0,0,0,2%);border-radius:0px;}";

// The stack holds one scroll area per category, in tab order. The cast is unchecked and an index
// outside the stack gives null, so the category must be from 0 to 4.
QWidget *list(ZPremiumGuidePage &page, int category)
{
    return static_cast<QScrollArea *>(page.listStack()->widget(category))->widget();
}

// itemAt() gives null past the end, so the index must be below the layout's count.
QWidget *row(QWidget *list, int index)
{
    return list->layout()->itemAt(index)->widget();
}

// Gives one entry per signal, in the order sent; a signal whose fields lack "item" shows up as an
// empty string.
QStringList shownItems(const QSignalSpy &spy)
{
    QStringList items;
    for (const QList<QVariant> &signal : spy)
        items << signal.first().value<QHash<QString, QString>>().value("item");
    return items;
}

// The list keeps growing from test to test, so callers start from an earlier size or look at the
// last entry.
QList<QVariantMap> paneEvents()
{
    return test::postedEvents("oversea_guide_advertise_page");
}

// The pane makes the page itself and hands out no pointer, so it is looked for among the visible
// top-level widgets; null until it is shown.
ZPremiumGuidePage *openPage()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *page = qobject_cast<ZPremiumGuidePage *>(widget); page && page->isVisible())
            return page;
    }
    return nullptr;
}

} // namespace

// The premium guide page, its feature catalogue and the pane that opens it.
class TestPremiumGuide : public QObject
{
    Q_OBJECT

    QVector<test::SentCall> m_calls;

private slots:
    void initTestCase()
    {
        // The spy on sig_infoSend can store the hash only if its type is known to the meta-type
        // system.
        qRegisterMetaType<QHash<QString, QString>>();
        // The cloud service hears the pane's calls in the test.
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
        // Must come before any control is queried, since Qt keeps the accessible interface it
        // first makes for an object.
        ZAccessibleFactory::install();
    }

    // A screen reader names every button of the page, the category tabs by the heading that each shows.
    void everyButtonIsNamed()
    {
        ZPremiumGuidePage page(nullptr, false, 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QStringList nameless = test::namelessControls(&page);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
        QStringList tabs;
        for (QAbstractButton *tab : page.tabGroup()->buttons())
            tabs << QAccessible::queryAccessibleInterface(tab)->text(QAccessible::Name);
        QCOMPARE(tabs, (QStringList{"Key Feature", "PDF", "Document", "Spreadsheets", "Presentation"}));
        // Heard as a tab, it is pressed as one.
        QAccessibleInterface *spreadsheets = QAccessible::queryAccessibleInterface(page.tabGroup()->button(3));
        QCOMPARE(spreadsheets->role(), QAccessible::PageTab);
        spreadsheets->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(page.currentCategory(), 3);
    }

    void theCatalogue()
    {
        ZPremiumGuidePage page(nullptr, false, 0);
        QCOMPARE(ZPremiumGuidePage::featureCount(), 49);
        // Row counts in tab order: 9 + 17 + 7 + 10 + 6 = 49, the total checked above. A changed
        // catalogue needs this list, the total and the quoted text below changed together.
        const QList<int> rows = {9, 17, 7, 10, 6};
        for (int category = 0; category < rows.size(); ++category) {
            QCOMPARE(list(page, category)->layout()->count(), rows[category]);
            // Each list begins shaded, whatever the last one ended with.
            QCOMPARE(row(list(page, category), 0)->styleSheet(), Shaded);
        }
        // The storage row, fifth, is shaded too, and shows quotas.
        QWidget *storage = row(list(page, 0), 4);
        QCOMPARE(storage->styleSheet(), Shaded);
        QCOMPARE(storage->height(), 50);
        QStringList quotas;
        for (QLabel *label : storage->findChildren<QLabel *>())
            quotas << label->text();
        QVERIFY(quotas.contains("1GB") && quotas.contains("20GB"));
        // The row before it is plain, which shows that the shading is not simply on every row.
        QVERIFY(row(list(page, 0), 3)->styleSheet() != Shaded);
        // Row 8 is the last of the nine. Its labels come in the order in which they were added:
        // the text, then two state pictures, told apart by the image that each style sheet names.
        const QList<QLabel *> last = row(list(page, 0), 8)->findChildren<QLabel *>();
        QCOMPARE(last[0]->text(), "All premium features are also available in ARDO Office for Mobile, Mac and the Web");
        QVERIFY(last[1]->styleSheet().contains("vippage_featurestate0.svg"));
        QVERIFY(last[2]->styleSheet().contains("vippage_featurestate2.svg"));

        QVERIFY(page.findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
        bool quoted = false;
        for (QLabel *label : page.findChildren<QLabel *>())
            quoted |= label->text().startsWith("Ardo Premium include 49 advanced features");
        QVERIFY(quoted);

        // An unknown category gives an empty list and counts nothing.
        QWidget *none = page.createFeatureListWidget(7);
        QCOMPARE(none->layout()->count(), 0);
        QCOMPARE(ZPremiumGuidePage::featureCount(), 49);

        // A later page counts afresh.
        ZPremiumGuidePage second(nullptr, true, 2);
        // The count is static and shared by all pages; without a fresh start the second page would
        // bring it to 98.
        QCOMPARE(ZPremiumGuidePage::featureCount(), 49);
        // The page made with true hides its login button. Neither page has been shown, so
        // isVisible() would be false for both; isHidden() tells an explicit hiding apart.
        QVERIFY(second.findChild<QPushButton *>("loginButton")->isHidden());
        QVERIFY(!page.findChild<QPushButton *>("loginButton")->isHidden());
    }

    void steppingThroughTheCategories()
    {
        ZPremiumGuidePage page(nullptr, false, 0);
        QCOMPARE(page.property("name"), "premium_guide");
        // Attached after construction, so the list below holds only what the steps of this test
        // announce.
        QSignalSpy shown(&page, &ZPremiumGuidePage::sig_infoSend);
        // Left from category 0 wraps round to 4, and right from 4 goes back to 0.
        page.onLeftBtnClicked();
        QCOMPARE(page.currentCategory(), 4);
        QCOMPARE(page.categoryHeading()->text(), "Presentation");
        QCOMPARE(page.listStack()->currentIndex(), 4);
        page.onRightBtnClicked();
        QCOMPARE(page.currentCategory(), 0);
        // Category 0 is already current, yet the click is announced again; this is the second
        // "star" in the list below.
        QTest::mouseClick(page.tabGroup()->button(0), Qt::LeftButton);
        QTest::mouseClick(page.tabGroup()->button(3), Qt::LeftButton);
        QCOMPARE(page.currentCategory(), 3);
        QCOMPARE(page.mainWidget()->styleSheet(), ".QWidget{background : rgba(64,195,126,100%);}");
        // In order: left to 4 "slyd", right to 0 "star", the click on 0 "star" again, and the
        // click on 3 "calq".
        QCOMPARE(shownItems(shown), QStringList({"slyd", "star", "star", "calq"}));
        const auto fields = shown.last().first().value<QHash<QString, QString>>();
        QCOMPARE(fields,
                 (QHash<QString, QString>{{"category", "premium_guide"}, {"action", "show"}, {"item", "calq"}}));
        // The chosen tab carries bare declarations and the others a .QPushButton rule, so the
        // first characters tell which is which.
        QVERIFY(page.tabGroup()->button(3)->styleSheet().startsWith("background:rgba(255,255,255,100%)"));
        QVERIFY(page.tabGroup()->button(0)->styleSheet().startsWith(".QPushButton{"));
    }

    void theButtonsSignalThenClose()
    {
        ZPremiumGuidePage page(nullptr, false, 1);
        page.show();
        QSignalSpy trial(&page, &ZPremiumGuidePage::sig_upgradeVip);
        QSignalSpy login(&page, &ZPremiumGuidePage::sig_login);
        QTest::mouseClick(page.findChild<QPushButton *>("trialButton"), Qt::LeftButton);
        QCOMPARE(trial.size(), 1);
        QVERIFY(!page.isVisible());
        // Closing only hid the page, so the same one can be shown again for the second button.
        page.show();
        QTest::mouseClick(page.findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        QCOMPARE(login.size(), 1);
        QVERIFY(!page.isVisible());
    }

    void onlyALeftDragMovesThePage()
    {
        ZPremiumGuidePage page(nullptr, false, 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        test::savePicture(test::grabScreen(page.frameGeometry()), "premium-guide-page");
        const QPoint start = page.frameGeometry().topLeft();
        // The held button goes into buttons() only for a move. The global position is worked out
        // at each send, from wherever the page is by then.
        const auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
            QMouseEvent event(type, at, page.mapToGlobal(at), button, type == QEvent::MouseMove ? button : Qt::NoButton,
                              {});
            QApplication::sendEvent(&page, &event);
        };
        // The right button goes first and must leave the page where it was, since the left drag is
        // measured from the same start.
        send(QEvent::MouseButtonPress, Qt::RightButton, {400, 500});
        send(QEvent::MouseMove, Qt::RightButton, {450, 530});
        QCOMPARE(page.frameGeometry().topLeft(), start);
        send(QEvent::MouseButtonPress, Qt::LeftButton, {400, 500});
        send(QEvent::MouseMove, Qt::LeftButton, {450, 530});
        send(QEvent::MouseButtonRelease, Qt::LeftButton, {450, 530});
        // The pointer went from (400, 500) to (450, 530), so the page moves by 50 and 30. The
        // window system may apply the move late, hence the polling.
        QTRY_COMPARE(page.frameGeometry().topLeft(), start + QPoint(50, 30));
    }

    void thePaneOpensThePageAndRelaysIt()
    {
        ZStartupGuidePaneAdvertise pane;
        pane.show();
        const int before = paneEvents().size();
        // Runs inside the event loop of onViewMore(); queued after that call, it would come too
        // late and the page would stay open.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(openPage());
            QCOMPARE(openPage()->currentCategory(), 1);
            // The pane opened the page at category 1, so this step leads to 2, whose item "ardo"
            // is expected below.
            openPage()->onRightBtnClicked();
            QTest::mouseClick(openPage()->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        });
        pane.onViewMore();
        // Login closes the page alone; the pane remains for the second round.
        QVERIFY(pane.isVisible());
        const QList<QVariantMap> events = paneEvents().mid(before);
        // One event for the click on the pane and one for the category step; the login click adds
        // none here.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0], (QVariantMap{{"mode", "advertise_premium"}, {"action", "click"}, {"item", "view_more"}}));
        QCOMPARE(events[1], (QVariantMap{{"category", "premium_guide"}, {"action", "show"}, {"item", "ardo"}}));

        // Free Trial on the page closes the pane as well.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(openPage());
            QTest::mouseClick(openPage()->findChild<QPushButton *>("trialButton"), Qt::LeftButton);
        });
        pane.onViewMore();
        QVERIFY(!pane.isVisible());
        QVERIFY(pane.closedByAction());
        QCOMPARE(paneEvents().last()["item"], "freetrial");
    }

    void closingThePane()
    {
        ZStartupGuidePaneAdvertise pane;
        pane.show();
        QSignalSpy finished(&pane, &QDialog::finished);
        pane.onClose();
        QCOMPARE(finished.size(), 1);
        // The result is QDialog::Rejected. closedByAction() stays false, unlike after Free Trial
        // or a closing by the segment.
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!pane.closedByAction());
        QCOMPARE(paneEvents().last()["item"], "close");
    }

    // Once the segment exists the pane closes itself; the segment stays attached, so a later pane stays open.
    void theSegmentClosesThePaneOnce()
    {
        ZStartupGuidePaneAdvertise pane;
        pane.show();
        // Called directly rather than waiting for the timer: there is no segment yet, so the pane
        // must stay.
        pane.onCheckNeedClosePane();
        QVERIFY(pane.isVisible());
        ZDrovSharedMemory other("ardooffice_startup_guide_pane_close");
        // Nothing is written to the segment; that it exists is what the pane notices.
        QVERIFY(other.create(1));
        // No check is called by hand this time, so it is the pane's own timer that has to find the
        // segment.
        QTRY_VERIFY(!pane.isVisible());
        QVERIFY(pane.closedByAction());
        QVERIFY(!pane.closeCheckTimer()->isActive());

        ZStartupGuidePaneAdvertise later;
        later.show();
        // The same check as the one that closed the first pane, with the segment still there.
        later.onCheckNeedClosePane();
        QVERIFY(later.isVisible());
    }
};

DROV_APP_TEST_MAIN(TestPremiumGuide, test::ShellApplication)
#include "tst_premiumguide.moc"
