#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbarmetrics.h"

#include <memory>

namespace {

using Metrics = ZDrovTabBarMetrics;

template <ZDrovPage::WidgetType Type>
class EntryPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return Type; }
    QString getPageTitle() const override { return "Entry"; }
};

template <ZDrovPage::WidgetType Type>
std::shared_ptr<ZDrovPluginWidgetFactoryItemBase> makerOf()
{
    return std::make_shared<ZDrovPluginWidgetFactoryItem<EntryPage<Type>>>(Type);
}

using Maker = std::shared_ptr<ZDrovPluginWidgetFactoryItemBase> (*)();

} // namespace

Q_DECLARE_METATYPE(Maker)

// An entry of the tab bars whose switch is on is offered only where the page that its click opens can be made. The
// template shop's entry, which is for the Japanese interface alone, is shown to follow the same rule by the shell's own
// run.
class TestEntryPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::setSwitches({{"ArdoGovAffairsEntry", true}, {"ArdoCuravelEntry", true}}); }

    void anEntryNeedsItsPage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<Maker>("maker");
        QTest::newRow("government") << int(Metrics::Entry::GovAffairs) << &makerOf<ZDrovPage::pageGovAffairs>;
        QTest::newRow("medical") << int(Metrics::Entry::Curavel) << &makerOf<ZDrovPage::pageCuravel>;
    }

    void anEntryNeedsItsPage()
    {
        QFETCH(int, entry);
        QFETCH(Maker, maker);
        const Metrics metrics;
        QVERIFY(!metrics.isEnabled(Metrics::Entry(entry)));
        const auto pages = maker();
        QVERIFY(metrics.isEnabled(Metrics::Entry(entry)));
    }
};

DROV_APP_TEST_MAIN(TestEntryPages, test::ShellApplication)
#include "tst_entrypages.moc"
