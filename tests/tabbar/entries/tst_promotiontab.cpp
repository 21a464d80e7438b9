#include "browserpage.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"

#include <QBuffer>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

constexpr int PromotionTabRequest = 2562;
constexpr char Offer[] = "https://offers.example/spring";

// Stands in for the operation-strategy plug-in: it keeps the requests for promotion tabs and serves no other.
class PromotionStrategy : public ZOperationStrategyProxy
{
public:
    bool Invoke(int message, QGenericReturnArgument, QGenericArgument first, QGenericArgument) override
    {
        if (message != PromotionTabRequest)
            return false;
        argumentTypes << first.name();
        requests << *static_cast<const QVariantMap *>(first.data());
        return true;
    }

    QList<QByteArray> argumentTypes;
    QList<QVariantMap> requests;
};

class StrategyApplication : public test::ShellApplication
{
public:
    using test::ShellApplication::ShellApplication;

    ZOperationStrategyProxy *operationStrategyProxy() const override { return &strategy; }

    mutable PromotionStrategy strategy;
};

PromotionStrategy &strategy()
{
    return static_cast<StrategyApplication *>(drovApp)->strategy;
}

using test::BrowserPage;

// The actions of the statistics of promotion tabs, oldest first.
QStringList launchActions()
{
    QStringList actions;
    for (const QVariantMap &fields : test::postedEvents("zdrovane_tab_launch")) {
        if (fields.value("type") == "faketab")
            actions << fields.value("id").toString() + ' ' + fields.value("action").toString();
    }
    return actions;
}

QString pngBase64(const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(buffer.data().toBase64());
}

QVariantMap offer(const QVariantMap &extra = {})
{
    QVariantMap config{{"titleText", "Spring offer"}, {"url", Offer}, {"id", "spring"}};
    for (auto entry = extra.cbegin(); entry != extra.cend(); ++entry)
        config.insert(entry.key(), entry.value());
    return config;
}

} // namespace

// The promotion tab of the 2024 bar: a tab-like button that a configuration asks for, and that opens its address.
class TestPromotionTab : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }
    int fixedCount() const { return d()->subLayout(Bar::FixedLayout)->count(); }
    ZDrovFixedTabButton *buttonAt(int index) const
    {
        return qobject_cast<ZDrovFixedTabButton *>(d()->widgetAt(index, Bar::FixedLayout));
    }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    ZDrovPluginWidgetFactoryItem<BrowserPage> *m_browserPages = nullptr;

private slots:
    void initTestCase()
    {
        // The web module serves this type; it loads first, so that the stand-in's page takes the place of its own.
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageBrowser);
        m_browserPages = new ZDrovPluginWidgetFactoryItem<BrowserPage>(ZDrovPage::pageBrowser);
    }

    void cleanupTestCase() { delete m_browserPages; }

    void init()
    {
        BrowserPage::addresses.clear();
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
    }

    void cleanup() { m_window.reset(); }

    void buttonStandsRightAfterTheStartTab()
    {
        m_window->addTab("Report");
        const QStringList before = launchActions();
        QVERIFY(m_bar->createPromotionTab(offer()));
        ZDrovFixedTabButton *first = buttonAt(1);
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->text(), "Spring offer");
        QCOMPARE(first->property("url").toString(), Offer);
        QCOMPARE(first->property("id").toString(), "spring");
        QVERIFY(!first->icon().isNull());
        QCOMPARE(launchActions().mid(before.size()), QStringList{"spring show"});
        QVERIFY(test::logText().contains("isAutoActivate: 1."));

        // Each configuration adds a button, whatever its id.
        QVERIFY(m_bar->createPromotionTab(offer({{"titleText", "Again"}, {"autoActive", false}})));
        QCOMPARE(buttonAt(1)->text(), "Again");
        QCOMPARE(buttonAt(2), first);
        QVERIFY(test::logText().contains("isAutoActivate: 0."));

        // A map that makes no button says so.
        QVERIFY(!m_bar->createPromotionTab(offer({{"url", QString()}})));
        QCOMPARE(buttonAt(1)->text(), "Again");
    }

    void startPageClicksTheButtonAtOnce_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QVariant>("autoActive");
        QTest::addColumn<bool>("activated");
        QTest::newRow("start page") << int(ZDrovPage::pageStartPage) << QVariant() << true;
        QTest::newRow("start page, asked not to") << int(ZDrovPage::pageStartPage) << QVariant(false) << false;
        QTest::newRow("start page, asked in text") << int(ZDrovPage::pageStartPage) << QVariant("false") << false;
        QTest::newRow("document") << int(ZDrovPage::pageHelpDetail) << QVariant() << false;
        QTest::newRow("document, asked to") << int(ZDrovPage::pageHelpDetail) << QVariant(true) << false;
    }

    void startPageClicksTheButtonAtOnce()
    {
        QFETCH(int, pageType);
        QFETCH(QVariant, autoActive);
        QFETCH(bool, activated);
        if (pageType != ZDrovPage::pageStartPage)
            m_window->addTab("Report", ZDrovPage::WidgetType(pageType));
        QVariantMap config = offer();
        if (autoActive.isValid())
            config.insert("autoActive", autoActive);
        const QSignalSpy reports(m_bar, &Bar::promotionTabClicked);
        const QStringList before = launchActions();

        QVERIFY(m_bar->createPromotionTab(config));
        ZDrovFixedTabButton *button = buttonAt(1);
        QVERIFY(button);
        QCOMPARE(button->isHidden(), activated);
        QCOMPARE(button->property("autoActivate").toBool(), activated);
        QCOMPARE(BrowserPage::addresses, activated ? QStringList{Offer} : QStringList());
        QCOMPARE(reports.size(), int(activated));
        const QStringList expected =
            activated ? QStringList{"spring show", "spring activate"} : QStringList{"spring show"};
        QCOMPARE(launchActions().mid(before.size()), expected);
    }

    void clickOpensTheAddressAndTheOpenedTabReportsItsClose()
    {
        m_window->addTab("Report");
        QVERIFY(m_bar->createPromotionTab(offer()));
        ZDrovFixedTabButton *button = buttonAt(1);
        QVERIFY(button);
        const QSignalSpy reports(m_bar, &Bar::promotionTabClicked);
        const QStringList before = launchActions();

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isHidden());
        QCOMPARE(BrowserPage::addresses, QStringList{Offer});
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0][0].toMap(), (QVariantMap{{"id", "spring"}, {"action", "click"}}));
        QCOMPARE(launchActions().mid(before.size()), QStringList{"spring click"});

        ZDrovTab *opened = m_bar->currentTab();
        QVERIFY(opened && opened->subPage() && opened->subPage()->pageType() == ZDrovPage::pageBrowser);
        opened->tryClose();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[1][0].toMap(),
                 (QVariantMap{{"id", "spring"}, {"action", "close"}, {"alreadyActivate", true}}));
        // Only the button's own close is counted.
        QCOMPARE(launchActions().mid(before.size()), QStringList{"spring click"});
        QVERIFY(button->isHidden());
    }

    void closeControlRemovesTheButton()
    {
        m_window->addTab("Report");
        const int count = fixedCount();
        QVERIFY(m_bar->createPromotionTab(offer()));
        const QPointer<ZDrovFixedTabButton> button = buttonAt(1);
        QVERIFY(button);
        auto *close = button->findChild<ZDrovTabDelegateCloseButton *>();
        QVERIFY(close);
        QTest::mouseMove(button);
        EVENTUALLY(close->isVisible());
        const QSignalSpy reports(m_bar, &Bar::promotionTabClicked);
        const QStringList before = launchActions();

        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0][0].toMap(), (QVariantMap{{"id", "spring"}, {"action", "close"}}));
        QCOMPARE(launchActions().mid(before.size()), QStringList{"spring close"});
        QVERIFY(BrowserPage::addresses.isEmpty());
        EVENTUALLY(!button);
        QCOMPARE(fixedCount(), count);
    }

    void iconComesFromTheConfiguration_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QColor>("center");
        QTest::addColumn<bool>("hasIcon");
        const QColor any;
        QTest::newRow("named") << QVariantMap{{"icon_base64data", pngBase64(Qt::red)}} << any << true;
        QTest::newRow("custom") << QVariantMap{{"use_custom_icon", true}, {"icon_base64data", pngBase64(Qt::red)}}
                                << QColor(Qt::red) << true;
        QTest::newRow("custom, empty") << QVariantMap{{"use_custom_icon", true}} << any << false;
        QTest::newRow("custom, no image")
            << QVariantMap{{"use_custom_icon", true}, {"icon_base64data", "bm8gaW1hZ2U="}} << any << false;
        QTest::newRow("custom, not Base64")
            << QVariantMap{{"use_custom_icon", true}, {"icon_base64data", "%%%"}} << any << false;
    }

    void iconComesFromTheConfiguration()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QColor, center);
        QFETCH(bool, hasIcon);
        m_window->addTab("Report");
        QVERIFY(m_bar->createPromotionTab(offer(config)));
        const ZDrovFixedTabButton *button = buttonAt(1);
        QVERIFY(button);
        QCOMPARE(!button->icon().isNull(), hasIcon);
        if (center.isValid())
            QCOMPARE(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), center);
    }

    void configurationsWithoutTitleOrAddressMakeNothing_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QString>("title");
        QTest::newRow("no title") << QVariantMap{{"url", Offer}, {"id", "spring"}} << "";
        QTest::newRow("empty address") << offer({{"url", ""}}) << "";
        QTest::newRow("title of a list") << offer({{"titleText", QVariantList{"a"}}}) << "";
        QTest::newRow("address of a map") << offer({{"url", QVariantMap{{"a", 1}}}}) << "";
        QTest::newRow("title of a number") << offer({{"titleText", 42}}) << "42";
        QTest::newRow("long title") << offer({{"titleText", QString(100000, 'x')}}) << QString(100000, 'x');
    }

    void configurationsWithoutTitleOrAddressMakeNothing()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QString, title);
        m_window->addTab("Report");
        const ZDrovTab *document = m_bar->lastTab();
        const int count = fixedCount();
        const QStringList before = launchActions();
        QCOMPARE(m_bar->createPromotionTab(config), !title.isEmpty());
        QCOMPARE(fixedCount(), count + int(!title.isEmpty()));
        QCOMPARE(launchActions().size(), before.size() + int(!title.isEmpty()));
        if (!title.isEmpty()) {
            QCOMPARE(buttonAt(1)->text(), title);
            // The bar stays within its window, and however long its title, the button is no wider than a document's
            // tab and leaves that tab room beyond its least width.
            QTRY_VERIFY(m_bar->width() <= m_window->get()->width());
            QTRY_VERIFY(buttonAt(1)->width() <= document->sizeHint().width());
            QTRY_VERIFY(document->width() > document->minimumSizeHint().width());
        }
    }

    void requestNamesTheBarToCallBack()
    {
        strategy().requests.clear();
        d()->onShowStartupPopWinFinish(nullptr);
        QCOMPARE(strategy().argumentTypes.value(0), "const QVariantMap&");
        QCOMPARE(strategy().requests.size(), 1);
        const QVariantMap request = strategy().requests[0];
        QCOMPARE(request.value("from").toString(), "tabbar");
        const QVariant host = request.value("host");
        QCOMPARE(host.typeName(), "QPointer<ZDrovTabBar2024>");
        QCOMPARE(host.value<QObject *>(), m_bar);

        m_window->addTab("Report");
        bool made = false;
        QVERIFY(QMetaObject::invokeMethod(host.value<QObject *>(), request.value("callback").toByteArray().constData(),
                                          Q_RETURN_ARG(bool, made), Q_ARG(QVariantMap, offer())));
        QVERIFY(made);
        QCOMPARE(buttonAt(1)->text(), "Spring offer");
    }
};

DROV_APP_TEST_MAIN(TestPromotionTab, StrategyApplication)
#include "moc_browserpage.cpp"
#include "tst_promotiontab.moc"
