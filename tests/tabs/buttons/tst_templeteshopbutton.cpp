/*
 * Checks when the template shop's button may show, how its menu and its close button remove it,
 * and which of these choices lasts. One stored value under ShowKey ties it together: the show rule
 * reads it beside the switch's mode, the button's menu writes false to it, and the menu of the
 * shop's own tabs flips it. init() removes the value, so each test starts with a user who has not
 * chosen. The button goes only after its menu has closed, so the tests wait for the pointer to it
 * to turn null.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "os/paths.h"
#include "style/metrics/zdrovstyle.h"
#include "style/skin/zdrovskin.h"
#include "support/files.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/buttons/templateshop.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtempleteshoptabmenuproxy.h"
#include "tabs/menus/zplexafakebtntabmenu.h"
#include "tabs/menus/ztempleteshopclosetipswidget.h"
#include "tabs/menus/ztempleteshopfakebtntabmenu.h"
#include "tabs/tabfixture.h"
#include "zrt/settings.h"

#include <QLabel>
#include <QTranslator>
#include <QWidgetAction>

namespace {

const QString ShowKey = QStringLiteral("ztempleteshop/templeteShopTabShow");

// An invalid variant means that the user never chose, which differs from a stored true or false.
QVariant storedShow()
{
    return zrt::ZPluginsSettings().value(ShowKey);
}

// A button with its title.
struct ShownButton : test::ShownButton<ZDrovTempleteShopTabButton>
{
    // The title is set as the button is made, so it already counts when the window is shown and
    // the size is asked for.
    ShownButton()
        : test::ShownButton<ZDrovTempleteShopTabButton>([](QWidget *window) {
            auto *button = new ZDrovTempleteShopTabButton(window);
            button->setText("TempleteShop");
            return button;
        })
    {
    }
};

/// Translates the store menus' "close", each in its own menu's context.
class MenuTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so other texts keep their
        // source wording.
        return QByteArray(source) == "close" ? QString("close in ") + context : QString();
    }
};

QWidgetAction *closeForever(QMenu *menu)
{
    return menu->findChild<QWidgetAction *>("closeForeverAction");
}

} // namespace

/// The template shop's tab-like button, its menu and the close-closeForeverItem item of the shop's own tabs.
class TestTempleteShopButton : public QObject
{
    Q_OBJECT

private slots:
    void init() { zrt::ZPluginsSettings().remove(ShowKey); }

    void theShowRuleNeedsTheEditionsValue_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        // Modes 1 and 2 show the button unless the user turned it off. Modes 0 and 3 never do
        // here, and a stored true does not help mode 3.
        QTest::newRow("1, nothing stored") << 1 << QVariant() << true;
        QTest::newRow("2, shown") << 2 << QVariant(true) << true;
        QTest::newRow("1, turned off") << 1 << QVariant(false) << false;
        QTest::newRow("3 whatever the user said") << 3 << QVariant(true) << false;
        QTest::newRow("0") << 0 << QVariant() << false;
    }

    void theShowRuleNeedsTheEditionsValue()
    {
        QFETCH(int, mode);
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        test::setSwitches({{"TempleteShop", QJsonObject{{"value", mode}}}});
        // For a row without a value nothing is written, so the rule meets a missing key and not a
        // stored empty one.
        if (stored.isValid())
            zrt::ZPluginsSettings().setValue(ShowKey, stored);
        QCOMPARE(isTempleteShopTabShow(), shown);
    }

    void theButtonKeepsRoomForItsIcon()
    {
        ShownButton shown;
        const QFontMetrics metrics(shown.button->font());
        const QMargins extend = ZDrovStyle::marginsMetric(shown.button->style(), ZDrovStyle::MM_DrovTabBackground);
        // The cast covers the scaled 41 and the text together, so a fraction is cut off before the
        // scaled 24 and the style's margins are added.
        const int expected = int(ZLiteStyle::dpiScaled(41) + metrics.horizontalAdvance("TempleteShop"))
                             + ZLiteStyle::scaled(24) + extend.left() + extend.right();
        QCOMPARE(shown.button->sizeHint().width(), expected);
    }

    void theMenuOffersCloseAndNoLongerShow()
    {
        test::setSwitches({{"TempleteShop", QJsonObject{{"value", 1}}}});
        ShownButton shown;
        QVERIFY(test::withMenu(shown.button, [](QMenu *menu) {
            // The checks run while the menu is open. A failing one leaves only this lambda, though
            // the test still counts as failed.
            QCOMPARE(menu->property(ZLiteUi::Prop_QtSpyName).toString(), "ZTempleteShopFakeBtnTabMenu");
            QAction *close = menu->findChild<QAction *>("closeAction");
            QVERIFY(close && close->text() == "Close");
            QCOMPARE(close->property(ZLiteUi::Prop_QtSpyName).toString(), "templateShopTabMenu_close");
            QWidgetAction *closeForeverItem = closeForever(menu);
            QVERIFY(closeForeverItem);
            QCOMPARE(closeForeverItem->property(ZLiteUi::Prop_QtSpyName).toString(),
                     "templeteShopTabMenu_closeForever");
            QWidget *row = closeForeverItem->defaultWidget();
            QCOMPARE(row->property(ZLiteUi::Prop_QtSpyName).toString(), "templeteShopTabMenu_closeForeverTipsWidget");
            QVERIFY(!test::ticked(row));
            QVERIFY(test::showsAllItsText(row));
            // Resting the pointer on the row selects it.
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(row, &enter);
            QCOMPARE(menu->activeAction(), closeForeverItem);
        }));
        // Opening the menu and choosing nothing keeps the button and stores nothing.
        QVERIFY(shown.button);
        QVERIFY(!storedShow().isValid());
    }

    // Each store's menu has its own translations.
    void eachMenuIsTranslatedInItsOwnContext()
    {
        MenuTranslator translator;
        // Has to be installed before loadDefaults(), which is where the menus take their texts.
        QCoreApplication::installTranslator(&translator);
        ZPlexaFakeBtnTabMenu store(nullptr);
        ZTempleteShopFakeBtnTabMenu shop(nullptr);
        for (ZDrovMenu *menu : std::initializer_list<ZDrovMenu *>{&store, &shop})
            menu->loadDefaults();
        // The texts are compared after the translator is gone, so they must have been fixed while
        // it was installed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(store.findChild<QAction *>("closeAction")->text(), "close in ZPlexaFakeBtnTabMenu");
        QCOMPARE(shop.findChild<QAction *>("closeAction")->text(), "close in ZTempleteShopFakeBtnTabMenu");
    }

    void aMenuItemRemovesTheButtonOnceTheMenuHasClosed_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("close") << "closeAction" << QVariant();
        QTest::newRow("no longer the default") << "closeForeverAction" << QVariant(false);
    }

    void aMenuItemRemovesTheButtonOnceTheMenuHasClosed()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, stored);
        ShownButton shown;
        QVERIFY(test::withMenu(shown.button, [&](QMenu *menu) {
            menu->findChild<QAction *>(item)->trigger();
            // The button must survive the click itself, as its menu is still open at this point.
            QVERIFY(shown.button);
        }));
        QTRY_VERIFY(!shown.button);
        QCOMPARE(storedShow(), stored);
        // The choice is on disk for the next start.
        const QByteArray file = test::readFile(os::configDir() + "/registry.json");
        // Only "no longer the default" leaves a trace in the file; a plain close must not write
        // the key at all.
        QCOMPARE(file.contains("templeteShopTabShow"), stored.isValid());
    }

    // The window goes while the menu is open: nothing touches the button afterwards.
    void theButtonMayGoUnderItsMenu()
    {
        ShownButton shown;
        QVERIFY(test::withMenu(shown.button, [&](QMenu *menu) {
            // The item is triggered first, so the button's removal is already due when the window
            // takes the button away.
            closeForever(menu)->trigger();
            shown.owner.reset();
        }));
        QVERIFY(!shown.button);
        // Delivers what was posted meanwhile, so a late step that still used the button would run
        // here. The choice stays stored although the button went another way.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(storedShow(), QVariant(false));
    }

    void theCloseButtonRemovesTheButton()
    {
        ShownButton shown;
        // Takes the first child widget of any name, so the test relies on the close button being
        // found first.
        auto *close = shown.button->findChild<QWidget *>();
        QVERIFY(close);
        // Called by name at run time: renaming btnClicked would still compile, and the wait below
        // would then time out.
        QMetaObject::invokeMethod(close, "btnClicked", Q_ARG(bool, false));
        QTRY_VERIFY(!shown.button);
        // Unlike the menu's lasting item, the close button does not change what the next start
        // shows.
        QVERIFY(!storedShow().isValid());
    }

    // The shop's own tabs switch the default display both ways and show it with the tick.
    void theShopTabsItemTogglesTheDefault()
    {
        test::setSwitches({{"TempleteShop", QJsonObject{{"value", 1}}}});
        test::ShownTab shown;
        ZDrovTabMenu menu(shown.tab, shown.tab);
        // The proxy adds its item to the menu while it is constructed, so the item can be looked
        // up right away.
        new ZDrovTempleteShopTabMenuProxy(&menu, shown.subPage);
        QWidgetAction *closeForeverItem = closeForever(&menu);
        QVERIFY(closeForeverItem);
        QWidget *row = closeForeverItem->defaultWidget();
        QVERIFY(!test::ticked(row));
        QVERIFY(!row->grab().isNull());
        closeForeverItem->trigger();
        // The tick is the opposite of the stored value: false is ticked, true is not. Switching
        // back stores an explicit true instead of removing the key.
        QCOMPARE(storedShow(), QVariant(false));
        QVERIFY(test::ticked(row));
        closeForeverItem->trigger();
        QCOMPARE(storedShow(), QVariant(true));
        QVERIFY(!test::ticked(row));
    }

    void theRowsHoverIsAGradientInBothSkins()
    {
        for (const QString skin : {"2019white", "2019white_dark"}) {
            drovApp->drovSkin()->switchSkin(skin, true, true, false);
            const QGradient hover = ZDrawHelper::getGradientFromTheme("ZMenuWidgetLayoutItem", "background-hover");
            QVERIFY2(!hover.stops().isEmpty(), qPrintable(skin));
            // The gradient starts in the plain hover colour of the ordinary menu items, so the
            // shop's row matches its neighbours at that end.
            QCOMPARE(hover.stops().first().second,
                     ZDrawHelper::getColorFromTheme("ZMenuWidgetItem", "background-hover"));
        }
        // The skin belongs to the whole application, so the light one is put back.
        drovApp->drovSkin()->switchSkin("2019white", true, true, false);
    }
};

DROV_APP_TEST_MAIN(TestTempleteShopButton, test::ShellApplication)
#include "tst_templeteshopbutton.moc"
