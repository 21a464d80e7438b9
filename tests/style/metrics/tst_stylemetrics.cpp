/*
 * Pins down the lengths that ZDrovStyle answers at a scale of 1.5. The scale is set once before
 * the first test, and one shared style object then answers the queries, some of them refined by a
 * tab or avatar option. One test changes the switches for the start tab and turns them off again,
 * since a later one expects the plain width.
 */
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/metrics/zdrovstyle.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QtTest>

/// The default tab bar at 150 %, where a length that is scaled twice or not at all shows.
class TestStyleMetrics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // 144 is one and a half times the usual 96 dots per inch. Qt Test runs no test function
        // when initTestCase() fails, so a wrong scale stops the run here.
        qputenv("QT_DPI_TARGET", "144");
        QCOMPARE(ZLiteStyle::dpi(), 1.5);
    }

    void lengthsAreScaledAndTruncated()
    {
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabBodyHeight), 45);
        // No whole length gives exactly 10 at 1.5: 7 becomes 10.5 and is cut to 10, where rounding
        // would give 11. Likewise 267 becomes 400.5 and then 400.
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovCustom11), 10);
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovCustom1A), 400);
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabBarSpacing), -6);
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabBarWidthCompressionThreshold), 1440);
        QCOMPARE(m_style.marginsMetric(ZDrovStyle::MM_DrovTabBar), QMargins(3, 6, 3, 6));
        QCOMPARE(m_style.sizeMetric(ZDrovStyle::SM_DrovStartTabLogo), QSize(120, 36));
    }

    void tabWidths_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("narrowMargin");
        // A tab keeps room for the start of its name, the current one for its close button too.
        QTest::newRow("document") << 3 << false << false << 150 << 366 << 12;
        QTest::newRow("current") << 3 << false << true << 186 << 366 << 12;
        QTest::newRow("locked") << 3 << true << false << 54 << 144 << 12;
        QTest::newRow("start") << int(ZDrovPluginWidget::pageStartPage) << true << false << 78 << 186 << 24;
        QTest::newRow("store") << int(ZDrovPluginWidget::pagePlexa) << false << false << 150 << 198 << 12;
    }

    void tabWidths()
    {
        QFETCH(int, pageType);
        QFETCH(bool, locked);
        QFETCH(bool, current);
        ZDrovStyleTab tab;
        tab.pageType = pageType;
        tab.locked = locked;
        tab.state.setFlag(QStyle::State_Sunken, current);
        QTEST(m_style.pixelMetric(ZDrovStyle::PM_DrovTabMinWidth, &tab), "least");
        QTEST(m_style.pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, &tab), "most");
        QTEST(m_style.marginsMetric(ZDrovStyle::MM_DrovTabContentAtMinWidth, &tab).left(), "narrowMargin");
    }

    void anEditionCanWidenTheStartTab()
    {
        test::setSwitches({{"CustomIconWidth",
                            QJsonObject{{"support", true}, {"drovFatTabPositiveOffset", 20}, {"drovBrandLogo", 100}}}});
        const ZDrovStyleTab startTab;
        // The offset is scaled too: the usual 186 plus 20 * 1.5 gives 216. The logo's width of 100
        // becomes 150 while its height stays 36.
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, &startTab), 216);
        QCOMPARE(m_style.sizeMetric(ZDrovStyle::SM_DrovStartTabLogo), QSize(150, 36));
        test::setSwitches({{"CustomIconWidth", false}});
    }

    void wrongOptionsAndStylesCountAsAbsent()
    {
        const ZDrovStyleTab tooOld(0);
        // The option built with 0 is ignored, so the answer is 360 and not a start tab's 186. Its
        // copy is accepted, so copying must not carry the 0 over.
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, &tooOld), 360);
        const ZDrovStyleTab copy(tooOld);
        QCOMPARE(m_style.pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, &copy), 186);
        QCOMPARE(m_style.sizeMetric(ZDrovStyle::SM_DrovHeaderAvatar, &copy), QSize());
        QCOMPARE(m_style.sizeMetric(ZDrovStyle::ZSizeMetric(0x8000012)), QSize());

        const ZLiteStyle other;
        // The static calls answer a foreign style with 0 by 0, whereas the member above answers a
        // wrong option with the invalid QSize(), which is -1 by -1.
        QCOMPARE(ZDrovStyle::sizeMetric(&other, ZDrovStyle::SM_DrovCloseButton), QSize(0, 0));
        QCOMPARE(ZDrovStyle::marginsMetric(&other, ZDrovStyle::MM_DrovTabBar), QMargins());
        QCOMPARE(ZDrovStyle::pixelMetric(nullptr, ZDrovStyle::PM_DrovTabHeight), 0);
    }

    // The avatar has room for the whole of a name, to a longest width beyond which a name is cut short.
    void theAvatarMeasuresTheWholeName()
    {
        const auto sizeFor = [this](int letters) {
            ZDrovStyleOptionDrovHeaderAvatar avatar;
            avatar.text = QString(letters, 'i');
            return m_style.sizeMetric(ZDrovStyle::SM_DrovHeaderAvatar, &avatar);
        };
        QCOMPARE(sizeFor(0), QSize(36, 36));
        QVERIFY(sizeFor(11).width() < sizeFor(12).width());
        QVERIFY(sizeFor(12).width() < sizeFor(20).width());
        QCOMPARE(sizeFor(300), sizeFor(400));
        QVERIFY(sizeFor(300).width() < 400);
    }

private:
    // Constructed with the test object, before initTestCase() sets the scale, so the style's
    // constructor must not fix any scaled length.
    ZDrovStyle m_style;
};

DROV_GUI_TEST_MAIN(TestStyleMetrics)
#include "tst_stylemetrics.moc"
