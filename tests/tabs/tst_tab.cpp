/*
 * Drives a ZDrovTab on the screen and checks what it shows, when its close button appears and how
 * closing, locking, dragging and painting behave. A tab shows one sub page at a time and takes its
 * title, lock and visibility from it, while clicks and close requests go back to that sub page.
 * Closed sub pages are deleted later from the event loop, so the tests hold them in QPointers and
 * wait for these to become null. Style, switches and layout direction belong to the whole process;
 * a test that changes one for itself restores it through a scope guard.
 */
#include "dozovov/input/zxgesture.h"
#include "style/metrics/zdrovstyle.h"
#include "support/desktop.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabfixture.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "tabs/tab/zdrovtabgesturefilter.h"
#include "tabs/tab/zopacitymorphhelp.h"

#include <QAbstractButton>
#include <QMovie>

using test::ShownTab;

class TestTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"isSupportVodaVeviPrintByReadOem", true}, {"isSupportVodaVeviPrint", true}});
        // The application takes ownership of the style, and it stays in force for every test that
        // follows.
        QApplication::setStyle(new ZDrovStyle(nullptr));
    }

    void titleDependsOnTheKindOfPage_data()
    {
        // The page type travels as an int, so the enumeration needs no metatype declaration; the
        // test casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listed");
        const QString path = "/home/a/Report.docx";
        // All rows give the sub page the same path as its title. Only the document cuts it to the
        // file name on the tab, and only the cloud page is listed under a name of its own.
        QTest::newRow("document") << int(ZDrovPage::pageArdo) << "Report.docx" << path;
        QTest::newRow("web page") << int(ZDrovPage::pageBrowser) << path << path;
        QTest::newRow("cloud") << int(ZDrovPage::pageCloudDocs) << path << "ARDO Cloud";
    }

    void titleDependsOnTheKindOfPage()
    {
        QFETCH(int, type);
        test::Page page{ZDrovPage::WidgetType(type)};
        ZDrovTab tab;
        tab.reAttachSubPage(page.add("/home/a/Report.docx"));
        QTEST(tab.titleText(), "title");
        QTEST(tab.displayText(), "listed");
    }

    void followsOnlyTheSubPageItShows()
    {
        ShownTab shown;
        ZDrovSubPage *next = shown.page.add("Next");
        next->setIsNewCreate(true);
        // Detaching leaves the delegate and the close button alive, but attaching the next sub
        // page destroys both at once. A pointer from getDelegate() or closeBtn() must therefore
        // not be kept across reAttachSubPage.
        const QPointer<QObject> delegate = shown.tab->getDelegate(), button = shown.tab->closeBtn();

        shown.tab->reAttachSubPage(nullptr);
        QVERIFY(!shown.tab->subPage() && delegate && button);
        shown.tab->reAttachSubPage(next);
        QVERIFY(!delegate && !button && shown.tab->canClose() && shown.tab->isNewCreate());

        // One spy per sub page: checking the tab must reach the one it shows now and no longer the
        // former one.
        QSignalSpy oldChecks(shown.subPage, &ZDrovSubPage::tabCheckChanged),
            checks(next, &ZDrovSubPage::tabCheckChanged);
        // The former sub page is renamed and hidden after the switch; the tab has to ignore both
        // and stay visible as "Next".
        shown.subPage->setWindowTitle("Old");
        shown.subPage->setVisible(false);
        shown.tab->setChecked(true);
        QCOMPARE(shown.tab->text(), "Next");
        QVERIFY(shown.tab->isVisible() && oldChecks.isEmpty() && checks.size() == 1);

        next->setWindowTitle("Saved");
        // The same call on the sub page that the tab shows does hide the tab, in contrast to the
        // former one above.
        next->setVisible(false);
        QCOMPARE(shown.tab->text(), "Saved");
        QVERIFY(!shown.tab->isNewCreate() && !shown.tab->isVisible());
    }

    void lockMovesWithTheSubPageSilently()
    {
        ShownTab shown;
        shown.tab->setLock(true);
        // A child on the stack has to go before its parent deletes it. Declared after shown, this
        // tab is destroyed first and leaves the window's list of children.
        ZDrovTab other(&shown.window);
        QSignalSpy locks(&other, &ZDrovTab::tabLockChanged);
        other.reAttachSubPage(shown.subPage);
        // The lock was set through the first tab, so it must be held by the sub page. The second
        // tab takes it over on attaching, without announcing a change.
        QVERIFY(other.isLock() && locks.isEmpty());
        // The click on a locked tab's button must not even begin to close the sub page.
        other.closeBtn()->click();
        QCOMPARE(shown.subPage->getCloseMode(), ZDrovSubPage::NotClosing);
    }

    void closeButtonShowsOnHoverAndCloses()
    {
        ShownTab shown;
        QAbstractButton *button = shown.tab->closeBtn();
        QVERIFY(!button->isVisible());
        // Moves the real pointer over the tab. The fixture put it in the screen's corner before
        // showing the window, which is why the button starts hidden.
        test::movePointer(shown.tab->mapToGlobal(QPoint(30, 20)));
        QTRY_VERIFY(button->isVisible());
        QVERIFY(shown.tab->rect().contains(button->geometry()) && button->x() > shown.tab->width() / 2);

        test::click(button);
        QTRY_VERIFY(!shown.subPage);
        // The fixture's page has three sub pages, so two are left once the closed one is gone.
        QCOMPARE(shown.page.subPages()->count(), 2);
    }

    void narrowTabKeepsItsButtonOnlyWhileCurrent()
    {
        ShownTab shown;
        // Too narrow for the icon and the button side by side, so hovering alone must not bring
        // the button out.
        shown.tab->resize(34, shown.tab->height());
        test::movePointer(shown.tab->mapToGlobal(QPoint(5, 20)));
        QTRY_VERIFY(shown.tab->underMouse());
        QVERIFY(!shown.tab->closeBtn()->isVisible());

        // Has the tab decide anew before asking, so the result does not depend on when the tab
        // would update by itself.
        const auto visibleNow = [&] {
            shown.tab->updateCloseButtonVisibility();
            return shown.tab->closeBtn()->isVisible();
        };
        shown.tab->setChecked(true);
        QVERIFY(visibleNow());
        // On a narrow current tab the button sits in the middle, not at the trailing end as on a
        // wide one.
        QCOMPARE(shown.tab->closeBtn()->geometry().center().x(), shown.tab->rect().center().x());
        shown.tab->setDraggingState(true);
        QVERIFY(!visibleNow());
        shown.tab->setDraggingState(false);
        shown.tab->setLock(true);
        QVERIFY(!visibleNow());
    }

    void middleClickClosesUnlessLockedOrDragged()
    {
        ShownTab shown;
        shown.tab->setDraggingState(true);
        QTest::mouseClick(shown.tab, Qt::MiddleButton);
        // During a drag the click is ignored altogether: it does not even open the sub page, while
        // on the locked tab below it opens it but does not close it.
        QVERIFY(!shown.subPage->isOpened());
        shown.tab->setDraggingState(false);
        shown.tab->setLock(true);
        QTest::mouseClick(shown.tab, Qt::MiddleButton);
        QVERIFY(shown.subPage->isOpened());
        QCOMPARE(shown.subPage->getCloseMode(), ZDrovSubPage::NotClosing);

        shown.tab->setLock(false);
        QTest::mouseClick(shown.tab, Qt::MiddleButton);
        // The mode is set within the click, so it can be read before the event loop deletes the
        // sub page.
        QCOMPARE(shown.subPage->getCloseMode(), ZDrovSubPage::ClosedByMiddleClick);
        QTRY_VERIFY(!shown.subPage);
    }

    void closeMayDeleteTheTab()
    {
        test::setSwitches({{"StartPage", false}});
        // Puts the switch back even when a failed check leaves the test early, so later tests find
        // it on.
        const auto restore = qScopeGuard([] { test::setSwitches({{"StartPage", true}}); });
        const QPointer<ZDrovTab> tab = new ZDrovTab;
        bool announced = false;
        // The tab is deleted by a handler of its own signal, in the middle of tryClose. That
        // function has to notice and return without touching its members or emitting tabTryClose.
        connect(tab, &ZDrovTab::tabWannaClose, this, [&] { delete tab; });
        connect(tab, &ZDrovTab::tabTryClose, this, [&] { announced = true; });
        tab->tryClose();
        QVERIFY(!tab && !announced);
    }

    void boundSubPagesComeBackOrCloseInTurn()
    {
        ShownTab shown;
        ZDrovTabAssistant *assistant = shown.tab->tabAssisant();
        // Opens another sub page in the same tab. The copy is attached first and then reported to
        // the assistant, whose slot is called by name and, being in the same thread, runs before
        // invokeMethod returns.
        const auto openCopy = [&] {
            ZDrovSubPage *copy = shown.page.add("Copy");
            shown.tab->reAttachSubPage(copy);
            QMetaObject::invokeMethod(assistant, "onSubPageAdded", Q_ARG(ZDrovSubPage *, copy));
            return copy;
        };

        QPointer<ZDrovSubPage> copy = openCopy();
        QVERIFY(assistant->isBind() && assistant->isSubPageHidden(shown.subPage));
        // Closing through the assistant ends the copy alone: the tab returns to the sub page that
        // was hidden behind it, and nothing stays bound.
        assistant->close(false);
        QTRY_VERIFY(!copy);
        QCOMPARE(shown.tab->subPage(), shown.subPage);
        QVERIFY(shown.subPage->isOpened() && !assistant->isBind());

        copy = openCopy();
        // Closing through the tab takes the copy and the hidden sub page with it, unlike the
        // assistant's close above.
        shown.tab->tryClose();
        QTRY_VERIFY(!copy && !shown.subPage);
    }

    void closingATabClosesEveryBoundSubPage()
    {
        ShownTab shown;
        ZDrovTabAssistant *assistant = shown.tab->tabAssisant();
        QList<QPointer<ZDrovSubPage>> copies;
        // Two copies make a chain of three with the original, so closing has to go on past the
        // first hidden sub page.
        for (int i = 0; i < 2; ++i) {
            ZDrovSubPage *copy = shown.page.add("Copy");
            shown.tab->reAttachSubPage(copy);
            QMetaObject::invokeMethod(assistant, "onSubPageAdded", Q_ARG(ZDrovSubPage *, copy));
            copies << copy;
        }
        shown.tab->tryClose();
        QTRY_VERIFY(!copies[0] && !copies[1] && !shown.subPage);
    }

    void widthFollowsTheCompressMorph()
    {
        ShownTab shown;
        const int full = shown.tab->sizeHint().width();
        bool done = false;
        shown.tab->runCompressBackward([&] { done = true; });
        QTRY_VERIFY(done);
        const int narrow = shown.tab->sizeHint().width();
        QVERIFY(narrow < full / 2);
        shown.tab->forceMorphProgress(ZDrovTab::compressMorphName(), 0.25);
        // Progress 0 is the narrow width and 1 the full one. With full 200 and narrow 40, progress
        // 0.25 gives 200 - 0.75 * 160 = 80.
        QCOMPARE(shown.tab->sizeHint().width(), int(full - 0.75 * (full - narrow)));
    }

    void hoverFadeRestsWhilePressed()
    {
        QWidget widget;
        ZOpacityMorphHelp fade(&widget, nullptr);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&widget, &enter);
        QTRY_COMPARE(fade.opacity(), 1.0);
        fade.setPressed(true);
        // A press takes effect at once, hence no waiting here, while the changes around it are
        // animated and polled for.
        QCOMPARE(fade.opacity(), ZOpacityMorphHelp::NoFade);
        fade.setPressed(false);
        // After the release the opacity goes down to 0, although no Leave event was sent.
        QTRY_COMPARE(fade.opacity(), 0.0);
    }

    void movieReplacesTheIconOnlyWhileItRuns()
    {
        // Two frames of one pixel, played for ever.
        const QByteArray frame = QByteArray::fromHex("21f904000a0000002c0000000001000100000202440100");
        QByteArray gif =
            QByteArray::fromHex("47494638396101000100800000ff0000ffffff21ff0b4e45545343415045322e300301000000") + frame
            + frame + ';';
        // Declared before the movie that reads from it, so that it outlives the movie on every way
        // out of the test.
        QBuffer buffer(&gif);
        auto movie = std::make_unique<QMovie>(&buffer);
        ShownTab shown;
        ZDrovTabDelegate *delegate = shown.tab->getDelegate();
        delegate->setMovie(movie.get());
        // A movie that is set but not started gives no icon yet.
        QVERIFY(delegate->getIcon({}).isNull());

        delegate->startMovie();
        QTRY_VERIFY(shown.tab->isIconInRunningState() && !shown.tab->icon().isNull());
        // The test owns the movie and deletes it while it runs. The delegate must then stop
        // without using it and drop the last frame.
        movie.reset();
        delegate->stopMovie();
        QVERIFY(!shown.tab->isIconInRunningState() && delegate->getIcon({}).isNull());
    }

    void panChoosesAndDragsTheTab()
    {
        ShownTab shown;
        ZDrovTabGestureFilter filter(shown.tab);
        // Hands a gesture in the given state straight to the filter, at a point inside the tab, so
        // no touch device is needed.
        const auto pan = [&](Qt::GestureState state) {
            ZxGesture gesture(ZxGesture::Pan, state, shown.tab, shown.tab, shown.tab->mapToGlobal(QPoint(30, 20)));
            filter.handleGesture(&gesture);
        };
        pan(Qt::GestureStarted);
        pan(Qt::GestureUpdated);
        QVERIFY(filter.isPanning() && shown.tab->isDragging() && shown.subPage->isOpened());
        // A cancelled pan must end the drag too, or the tab would stay in its dragging state.
        pan(Qt::GestureCanceled);
        QVERIFY(!filter.isPanning() && !shown.tab->isDragging());
    }
    void aTabCutAtItsLeadingEdgeShowsWhoItIsInThePartThatShows_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    // A strip that scrolls a wide tab partly out of view at the edge where its icon and name begin, the left or, right
    // to left, the right: the part that shows holds them, not a blank piece of the tab's other end.
    void aTabCutAtItsLeadingEdgeShowsWhoItIsInThePartThatShows()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Set before any widget is made, so that all of them are laid out in this direction.
        QGuiApplication::setLayoutDirection(direction);
        const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        test::Page page{ZDrovPage::pageArdo};
        QWidget window;
        auto *strip = new QWidget(&window);
        auto *tab = new ZDrovTab(strip);
        tab->reAttachSubPage(page.add("/home/a/a.docx"));
        const QSize whole(400, tab->sizeHint().height());
        tab->resize(whole);
        // Of 400 pixels 140 show. Left to right the tab is moved to 140 - 400 = -260, so its left
        // 260 are cut; right to left it stays at 0 and its right 260, where the name begins, are
        // cut.
        const int shown = 140;
        strip->setGeometry(20, 10, shown, whole.height());
        // Strips place their tabs themselves, unmirrored.
        tab->move(direction == Qt::LeftToRight ? shown - whole.width() : 0, 0);
        // With the pointer away, the close button that appears on hover does not add to the pixels
        // counted.
        test::showAwayFromPointer(window);
        const auto drawnPixels = [&] {
            const QImage shot = test::grabScreen(QRect(strip->mapToGlobal(QPoint()), strip->size()));
            // Sampled in the second row, above the text, as the colour that the tab is filled
            // with.
            const QColor background = shot.pixelColor(shot.width() / 2, 1);
            int drawn = 0;
            // Counts only pixels whose lightness differs from the background by more than 64 of
            // 255, so strokes of the name count and faint shades do not.
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    drawn += qAbs(shot.pixelColor(x, y).lightness() - background.lightness()) > 64;
            }
            return drawn;
        };
        // The name alone gives about three times as many; the tab's blank end gives none.
        QTRY_VERIFY2(drawnPixels() > whole.height(), qPrintable(QString::number(drawnPixels())));
    }
};

DROV_APP_TEST_MAIN(TestTab, test::ShellApplication)
#include "tst_tab.moc"
