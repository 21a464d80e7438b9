#include "dozovov/theme/zlitestyle.h"
#include "os/x11/windows.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/panes/zdrovprocessontabstatuspane.h"
#include "tabs/panes/zdrovtipnewtocloud.h"
#include "tabs/panes/zdrovtipsmanage.h"
#include "tabs/panes/znewtocloudcontentwidget.h"
#include "tabs/tabfixture.h"
#include "zrt/settings.h"

#include <QCheckBox>
#include <QPainterPath>
#include <QRegion>

namespace {

/// Long enough for the window manager to have done what it does with a window.
constexpr int WindowManagerMs = 500;

template <typename Widget>
Widget *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Widget *>(widget))
            return found;
    }
    return nullptr;
}

ZDrovTipsManage *tips()
{
    return ZDrovTipsManage::instance();
}

} // namespace

class TestTabTips : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { tips()->destroyTips(); }

    void onlyABooleanSwitchesToTheOwnPanes()
    {
        const test::ShownTab shown(ZDrovPage::pageProcesson_Flow);
        tips();
        for (const QJsonValue &value : {QJsonValue("false"), QJsonValue(0), QJsonValue(false)}) {
            QVERIFY(test::deliverRemoteGroup(29716, {{"useNewDetalPane", value}}));
            tips()->showStatusTip(shown.tab, false, false);
            QCOMPARE(topLevel<ZDrovProcessonTabStatusPane>() != nullptr, value.isBool());
        }
        tips()->destroyTips();
        QVERIFY(!topLevel<ZDrovProcessonTabStatusPane>());
    }

    void cloudTipShowsUnderItsTabUntilItIsDeclined()
    {
        const test::ShownTab shown;
        // One component's choice alone does not silence it.
        zrt::ZPluginsSettings().setValue("halvern/newfiletocloud/notShowPromptPanelAgain_ardo", "1");
        tips()->popupNewToCloudTip(shown.tab);
        auto *tip = topLevel<ZDrovTipNewToCloud>();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->pos() + QPoint(10, 10), shown.tab->mapToGlobal(QPoint(0, shown.tab->height() + 2)));

        tip->findChild<QCheckBox *>()->setChecked(true);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tip, &leave);
        QVERIFY(!tip->isVisible());

        tips()->destroyTips();
        tips()->popupNewToCloudTip(shown.tab);
        QVERIFY(!topLevel<ZDrovTipNewToCloud>()->isVisible());
    }

    /// As a tab's pane: the window manager may move the tip as it maps it, and the tab may have no place to show it.
    void cloudTipStandsUnderItsTabOrNowhere()
    {
        for (const char *component : {"ardo", "slyd", "calq"})
            zrt::ZPluginsSettings().setValue(QString("halvern/newfiletocloud/notShowPromptPanelAgain_") + component,
                                             "0");
        const test::ShownTab shown;
        QTRY_VERIFY(os::isWindowVisible(shown.window.winId()));
        const QPoint underTab = shown.tab->mapToGlobal(QPoint(0, shown.tab->height() + 2)) - QPoint(10, 10);
        tips()->popupNewToCloudTip(shown.tab);
        auto *tip = topLevel<ZDrovTipNewToCloud>();
        QVERIFY(tip && tip->isVisible());
        QTRY_VERIFY(os::isWindowVisible(tip->winId()));
        // Beside the pointer, not under it: the tip that the pointer leaves as it goes back would close.
        const QPoint elsewhere = (QCursor::pos() + QPoint(40, 40)) * qApp->devicePixelRatio();
        test::xdotool({"windowmove", QString::number(tip->winId()), QString::number(elsewhere.x()),
                       QString::number(elsewhere.y())});
        QTest::qWait(WindowManagerMs);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->pos(), underTab);
        QCOMPARE(os::windowGeometry(tip->winId()).topLeft(), underTab);
        // Nor does it keep a size that another program gives it.
        const QRect asked = tip->geometry();
        test::xdotool({"windowsize", QString::number(tip->winId()), QString::number(asked.width()),
                       QString::number(asked.height() + 40)});
        QTest::qWait(WindowManagerMs);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->geometry(), asked);
        QCOMPARE(os::windowGeometry(tip->winId()), asked);

        shown.tab->hide();
        QVERIFY(!tip->isVisible());
        tips()->popupNewToCloudTip(shown.tab);
        QVERIFY(!tip->isVisible());
    }

    /// Shown again after its tab moved, the tip goes back under the tab from where it stood before it hid, where the
    /// window manager may map it or another program move it.
    void cloudTipGoesBackUnderItsTabFromWhereItStoodBefore()
    {
        for (const char *component : {"ardo", "slyd", "calq"})
            zrt::ZPluginsSettings().setValue(QString("halvern/newfiletocloud/notShowPromptPanelAgain_") + component,
                                             "0");
        test::ShownTab shown;
        QTRY_VERIFY(os::isWindowVisible(shown.window.winId()));
        tips()->popupNewToCloudTip(shown.tab);
        auto *tip = topLevel<ZDrovTipNewToCloud>();
        QVERIFY(tip && tip->isVisible());
        QTRY_VERIFY(os::isWindowVisible(tip->winId()));
        QTest::qWait(WindowManagerMs);
        const QPoint before = tip->pos();
        tip->hide();
        QTRY_VERIFY(!os::isWindowVisible(tip->winId()));

        const QPoint moved = shown.window.pos() + QPoint(120, 40);
        shown.window.move(moved);
        QTRY_COMPARE(os::windowGeometry(shown.window.winId()).topLeft(), shown.window.geometry().topLeft());
        const QPoint underTab = shown.tab->mapToGlobal(QPoint(0, shown.tab->height() + 2)) - QPoint(10, 10);
        QVERIFY(underTab != before);
        tips()->popupNewToCloudTip(shown.tab);
        QVERIFY(tip->isVisible());
        QTRY_VERIFY(os::isWindowVisible(tip->winId()));
        QTest::qWait(WindowManagerMs);
        QCOMPARE(tip->pos(), underTab);
        test::xdotool(
            {"windowmove", QString::number(tip->winId()), QString::number(before.x()), QString::number(before.y())});
        QTest::qWait(WindowManagerMs);
        QCOMPARE(tip->pos(), underTab);
        QCOMPARE(os::windowGeometry(tip->winId()).topLeft(), underTab);
    }

    /// A tab at the screen's bottom right corner: the tip stands whole on the screen, above the tab.
    void cloudTipStaysWholeOnTheScreen()
    {
        for (const char *component : {"ardo", "slyd", "calq"})
            zrt::ZPluginsSettings().setValue(QString("halvern/newfiletocloud/notShowPromptPanelAgain_") + component,
                                             "0");
        test::ShownTab shown;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        shown.window.move(screen.bottomRight() - QPoint(150, 60));
        QTest::qWait(WindowManagerMs);
        QTRY_COMPARE(os::windowGeometry(shown.window.winId()).topLeft(), shown.window.geometry().topLeft());
        tips()->popupNewToCloudTip(shown.tab);
        auto *tip = topLevel<ZDrovTipNewToCloud>();
        QVERIFY(tip && tip->isVisible());
        QTest::qWait(WindowManagerMs);
        const QRect onScreen = os::windowGeometry(tip->winId());
        const QRect box = onScreen - (QMargins() + 10);
        const QRect tab(shown.tab->mapToGlobal(QPoint()), shown.tab->size());
        QVERIFY(tip->isVisible());
        QCOMPARE(onScreen, tip->geometry());
        QVERIFY(screen.contains(onScreen));
        QCOMPARE(box.bottom() + 1, tab.top() - 2);
        QVERIFY(box.left() <= tab.right());
    }
    // Without a compositor the tip is cut to its rounded pane at the screen's own pixels: where the toolkit's unit is
    // two pixels, no pixel that the pane covers is cut off and none beyond it shows its margin.
    void cloudTipIsCutToItsPaneAtTheScreensPixels_data() { test::addScaleRows({"1 x", "2 x"}); }
    void cloudTipIsCutToItsPaneAtTheScreensPixels()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("cloudTipIsCutToItsPaneAtTheScreensPixels:1 x", variable, value);
        if (ZLiteStyle::supportsTranslucentWindows())
            QSKIP("A compositor blends the tip's shadow.");
        const test::ShownTab shown;
        tips()->popupNewToCloudTip(shown.tab);
        auto *tip = topLevel<ZDrovTipNewToCloud>();
        QVERIFY(tip && tip->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(tip));

        // The pane lies inside the shadow's margin of 10.
        const int margin = ZLiteStyle::scaled(10);
        const QPainterPath pane = ZNewToCloudContentWidget::paneOutline(tip->rect() - (QMargins() + margin));
        const qreal ratio = tip->devicePixelRatioF();
        const QSize pixels = os::windowGeometry(tip->winId()).size();
        const QRegion cut = os::windowShape(tip->winId());
        // Points spread over each pixel tell one that the pane covers nearly whole from one that it nearly misses.
        constexpr int Samples = 6;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                int covered = 0;
                for (int i = 0; i < Samples; ++i) {
                    for (int j = 0; j < Samples; ++j)
                        covered += pane.contains(
                            QPointF((x + (i + 0.5) / Samples) / ratio, (y + (j + 0.5) / Samples) / ratio));
                }
                if (covered >= Samples * Samples - 3)
                    QVERIFY2(cut.contains(QPoint(x, y)), qPrintable(QString("cut off at %1,%2").arg(x).arg(y)));
                else if (covered <= 3)
                    QVERIFY2(!cut.contains(QPoint(x, y)), qPrintable(QString("shown at %1,%2").arg(x).arg(y)));
            }
        }
    }
};

DROV_APP_TEST_MAIN(TestTabTips, test::ShellApplication)
#include "tst_tabtips.moc"
