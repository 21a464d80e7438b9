/*
 * Clicks the template library's and template market's buttons and checks what reaches the pages
 * they open. RecordingPage stands in for the real pages: factories registered in initTestCase
 * create it, and it writes notices and requests into static lists that the tests read back. init
 * empties those lists before it builds the window, so what a test counts is its own.
 */
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

// A page that keeps what it is told, in place of the new-documents and template-shop modules.
class RecordingPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit RecordingPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    QString getPageTitle() const override { return "Recording"; }
    void notify(const QString &text) override { notices << text; }
    // Keeps the parameters alone and returns true, so the caller takes the document as made and
    // carries on.
    bool newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                     const QVariantMap &params) override
    {
        requests << params;
        return true;
    }

    // Static, because the factories create the pages and the tests hold no pointer to them. Both
    // page types write to the same lists.
    static inline QStringList notices;
    static inline QList<QVariantMap> requests;
};

// A factory item takes a class, so each page type needs one of its own. Q_OBJECT stays in the base
// class because moc does not support class templates.
template <ZDrovPage::WidgetType Type>
class TypedPage : public RecordingPage
{
public:
    using RecordingPage::RecordingPage;
    WidgetType type() const override { return Type; }
};

} // namespace

// The template library's and the template market's buttons of the 2024 bar.
class TestTemplateButtons : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    // Pointers and not plain members, because the factories may only be made after initTestCase
    // has loaded the libraries.
    ZDrovPluginWidgetFactoryItem<TypedPage<ZDrovPage::pageNewDocs>> *m_newDocs = nullptr;
    ZDrovPluginWidgetFactoryItem<TypedPage<ZDrovPage::pageTempleteShop>> *m_shop = nullptr;

private slots:
    void initTestCase()
    {
        // The template library's tab is for an edition without accounts.
        test::setSwitches({{"TemplateLibFixedTab", true}, {"StartPage", true}, {"Account", false}});
        // Loading comes first: a library loaded after the recording factories could register its
        // own pages over them.
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageNewDocs);
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageTempleteShop);
        m_newDocs = new ZDrovPluginWidgetFactoryItem<TypedPage<ZDrovPage::pageNewDocs>>(ZDrovPage::pageNewDocs);
        m_shop = new ZDrovPluginWidgetFactoryItem<TypedPage<ZDrovPage::pageTempleteShop>>(ZDrovPage::pageTempleteShop);
    }

    void cleanupTestCase()
    {
        // The last window is already gone by now, as cleanup runs after each test, so no bar is
        // left that could ask a factory for a page.
        delete m_newDocs;
        delete m_shop;
    }

    void init()
    {
        RecordingPage::notices.clear();
        RecordingPage::requests.clear();
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
    }

    void cleanup() { m_window.reset(); }

    void libraryOpensTheNewDocumentsPageFromItself()
    {
        auto *button = qobject_cast<ZDrovFixedTabButton *>(d()->entries.templateLibraryButton);
        QVERIFY(button);
        // Compared with the metrics' text and not a literal, so the check holds in any interface
        // language.
        QCOMPARE(button->text(), ZDrovTabBarMetrics().text(ZDrovTabBarMetrics::Text::TemplateLibrary));
        QVERIFY(!button->icon().isNull());
        EVENTUALLY(button->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        // Other notices may arrive as well, but this one must come exactly once.
        QCOMPARE(RecordingPage::notices.count("from=templateLib_fixed_tab;"), 1);
        QCOMPARE(RecordingPage::requests.size(), 1);
        const QVariantMap request = RecordingPage::requests.first();
        QCOMPARE(request.value("from"), "templateLib_fixed_tab");
        QCOMPARE(request.value("appName"), QCoreApplication::applicationName());
        // The time must be in milliseconds since the epoch, within a minute of now. A value in
        // seconds, about a thousandth of the size, would fail.
        QVERIFY(qAbs(request.value("fromTime").toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
        // The button stays until the page's tab arrives.
        QVERIFY(d()->entries.templateLibraryButton);
    }

    void marketGoesAfterItsClick()
    {
        // Outside the Japanese interface there is no market.
        d()->ensureTemplateMarketButton();
        QVERIFY(!d()->entries.templateMarketButton);

        // As the bar makes no market button here, one is built by hand and put where the bar keeps
        // its own. Nothing has connected it, so the click handler is called directly.
        const QPointer<QWidget> button = new ZDrovTempleteShopTabButton(m_bar);
        d()->entries.templateMarketButton = button;
        d()->insertWidget(-1, button, Bar::FixedLayout);
        d()->onTemplateMarketButtonClicked();
        QCOMPARE(m_window->get()->centralArea()->currentPage()->type(), ZDrovPage::pageTempleteShop);
        QCOMPARE(RecordingPage::requests.size(), 1);
        // The entry is cleared before the handler returns, while the widget itself goes later,
        // which is why only the next check waits.
        QVERIFY(!d()->entries.templateMarketButton);
        EVENTUALLY(!button);
    }
};

DROV_APP_TEST_MAIN(TestTemplateButtons, test::ShellApplication)
#include "tst_templatebuttons.moc"
