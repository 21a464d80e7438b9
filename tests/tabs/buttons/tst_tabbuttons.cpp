/*
 * Drives the new-tab button and the closable fixed button in a shown window with a moved pointer,
 * and checks the tab bar's icons and entries against switches and settings. Each test gets a new
 * window from init(), adds its button as a child and then, where it needs painting or hover, calls
 * showWindow(). Hover, popups and deletion arrive through the event loop, so those checks wait
 * instead of comparing at once.
 */
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "zrt/settings.h"

#include <QMenu>
#include <QWindow>

// Lets a mouse button be a column of test data. The macro belongs outside any namespace and before
// the first use of the type as such.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A fixed button that tells what its paint would show.
class ShownFixedButton : public ZDrovFixedTabButton
{
public:
    using ZDrovFixedTabButton::ZDrovFixedTabButton;
    // Reads the text from the style option instead of from a picture, so a cut title can be
    // compared character by character.
    QString shownText() const
    {
        ZDrovStyleTab option;
        initStyleOption(&option);
        return option.text;
    }
};

} // namespace

class TabButtonsTest : public QObject
{
    Q_OBJECT

    void showWindow()
    {
        m_window->resize(400, 200);
        m_window->show();
        // A failure here returns from this helper only, not from the test that called it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Ten pixels inside the lower right corner of the 400 by 200 window: off the buttons, yet
    // still over the window.
    void moveAway() { test::movePointer(m_window->mapToGlobal({390, 190})); }

    std::unique_ptr<QWidget> m_window;

private slots:
    void init()
    {
        // The window starts at 100, 100, so a pointer at the origin cannot hover over a button by
        // chance.
        test::movePointer({0, 0});
        m_window = std::make_unique<QWidget>();
        m_window->move(100, 100);
    }

    void cleanup()
    {
        m_window.reset();
        // The direction belongs to the whole application. Resetting it here also covers a test
        // that failed halfway.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void eachPartOfASplitButtonHasItsSignal_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("arrowClicks");
        // 27 and 28 lie on either side of the border between the two parts. From right to left the
        // arrow answers at 13 instead. The last row presses the arrow's own pixel with the right
        // button, which must send nothing.
        QTest::newRow("main part") << Qt::LeftToRight << 27 << Qt::LeftButton << 1 << 0;
        QTest::newRow("arrow") << Qt::LeftToRight << 28 << Qt::LeftButton << 0 << 1;
        QTest::newRow("mirrored arrow") << Qt::RightToLeft << 13 << Qt::LeftButton << 0 << 1;
        QTest::newRow("right button") << Qt::LeftToRight << 28 << Qt::RightButton << 0 << 0;
    }

    void eachPartOfASplitButtonHasItsSignal()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, x);
        QFETCH(Qt::MouseButton, mouseButton);
        // Set before the button is made, so that it is built and laid out in this direction.
        QGuiApplication::setLayoutDirection(direction);
        auto *button = new ZDrovNewTabButton(m_window.get(), false);
        button->setSplittedStyle(true);
        showWindow();
        const QSignalSpy clicks(button, &ZDrovNewTabButton::clicked);
        const QSignalSpy arrowClicks(button, &ZDrovNewTabButton::arrowSymbolButtonClicked);

        QTest::mouseClick(button, mouseButton, {}, {x, 10});
        QTEST(clicks.size(), "clicks");
        QTEST(arrowClicks.size(), "arrowClicks");
        // In the create-file panel's tool style the arrow stays pressed until what it opened hides.
        QCOMPARE(button->isDown(), ZDrovCreateFilePanelProxy::isUsingToolStyle() && !arrowClicks.isEmpty());
    }

    void theOfficialDropdownFollowsThePointer()
    {
        auto *button = new ZDrovNewTabButton(m_window.get(), true);
        showWindow();
        const QSignalSpy official(button, &ZDrovNewTabButton::newOfficialDocument);

        const auto dropdown = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
        const QPoint onButton = button->mapToGlobal({20, 10});
        button->setHoverPaneEnabled(false);
        test::movePointer(onButton);
        // Waiting until the hover has come and gone makes the missing dropdown mean something;
        // checked at once, it could be missing only because the event was still on its way.
        EVENTUALLY(button->underMouse());
        moveAway();
        EVENTUALLY(!button->underMouse());
        QVERIFY(!dropdown());

        button->setHoverPaneEnabled(true);
        test::movePointer(onButton);
        // Exposed as well as active, since the menu is later grabbed and clicked on screen.
        EVENTUALLY(dropdown() && dropdown()->windowHandle()->isExposed());
        moveAway();
        EVENTUALLY(!dropdown() && !button->underMouse());

        test::movePointer(onButton);
        EVENTUALLY(dropdown() && dropdown()->windowHandle()->isExposed());
        QMenu *menu = dropdown();
        test::savePicture(menu->grab().toImage(), "official-dropdown");
        test::click(menu->mapToGlobal(menu->actionGeometry(menu->actions().last()).center()));
        BECOMES(official.size(), 1);
    }

    void aFixedButtonCollapsesCountsAndCloses()
    {
        // The button deletes itself after its close, and the QPointer shows when that has
        // happened.
        const QPointer button = new ZDrovFixedTabButton("whatsnew", m_window.get(), ZLiteButton::LargeSize);
        button->setText("What is new in this version");
        const int withoutIcon = button->sizeHint().width();
        button->setIconName("bell_zd");
        button->setIconPixmap({});
        // The icon's room of 24 is there although the pixmap handed over is empty.
        QCOMPARE(button->sizeHint().width(), withoutIcon + 24);
        showWindow();
        button->hide();
        button->show();
        // One show came with the window and one with the hide and show pair. The count is stored
        // under the button's own name.
        QCOMPARE(zrt::ZPluginsSettings().value("zdrovfixedtabbutton/whatsnew/showedCount").toInt(), 2);

        const auto *close = button->findChild<ZDrovTabDelegateCloseButton *>();
        QVERIFY(!close->isVisible());
        test::movePointer(button->mapToGlobal({15, 15}));
        EVENTUALLY(close->isVisible());
        button->setCollapsed(true);
        QVERIFY(!close->isVisible() && button->width() < withoutIcon / 2);
        button->setCollapsed(false);
        // The close button comes back without a pointer move, because the pointer never left the
        // button.
        EVENTUALLY(close->isVisible());

        const QSignalSpy closed(button, &ZDrovFixedTabButton::tabClose);
        test::click(close);
        EVENTUALLY(!button);
        // The spy outlives its sender, so the count can still be read once the button is gone.
        QCOMPARE(closed.size(), 1);
    }

    // However long a title, a paint lays out about as many characters as the button is pixels wide, each of them
    // whole, and the start of the title is what shows; a shorter title shows whole.
    void aFixedButtonShowsTheStartOfItsTitleInWholeCharacters_data()
    {
        // One character but two QChars, a surrogate pair, so a cut at an odd number of QChars
        // would split it.
        const QString gift = QString::fromUtf8("\xF0\x9F\x8E\x81");
        const QString accent(QChar(0x0301));
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Autumn offer"
                               << "Autumn offer";
        // Letters with their vowel marks, as a title in Arabic may give them.
        const QString offer = QString::fromUtf8("\xD8\xB9\xD9\x8E\xD8\xB1\xD9\x92\xD8\xB6 ");
        // The offer is 6 QChars but 4 characters: three letters, two of them with a mark, and a
        // space. A width of 101 takes 25 repeats, which is 100 characters, and then one letter
        // with its mark, hence left(2).
        QTest::newRow("right to left, marked") << offer.repeated(100) << offer.repeated(25) + offer.left(2);
        QTest::newRow("a million characters") << QString(1000000, 'x') << QString(101, 'x');
        QTest::newRow("pairs cut at an odd width") << gift.repeated(1000) << gift.repeated(101);
        // 307 QChars but only 7 characters, the "e" with all its accents being one, so nothing is
        // cut at a width of 101.
        QTest::newRow("accents past the width") << "e" + accent.repeated(300) + " offer"
                                                << "e" + accent.repeated(300) + " offer";
    }

    void aFixedButtonShowsTheStartOfItsTitleInWholeCharacters()
    {
        QFETCH(QString, title);
        auto *button = new ShownFixedButton("promotion", m_window.get(), ZLiteButton::LargeSize);
        button->setText(title);
        button->setFixedWidth(101);
        showWindow();
        QTEST(button->shownText(), "shown");
    }

    // The size that a button asks for follows its title and its font as they change while it shows.
    void aFixedButtonsSizeFollowsItsTitleAndFont()
    {
        auto *button = new ZDrovFixedTabButton("promotion", m_window.get(), ZLiteButton::LargeSize);
        button->setText("Offer");
        showWindow();
        // What the button needs besides its text. It must stay the same for a longer title and for
        // a font of twice the size.
        const int around = button->sizeHint().width() - button->fontMetrics().horizontalAdvance("Offer");
        button->setText("Autumn offer for everyone");
        QCOMPARE(button->sizeHint().width(), around + button->fontMetrics().horizontalAdvance(button->text()));
        QFont larger = button->font();
        // QFontInfo gives the real pixel size, where QFont::pixelSize() returns -1 for a font set
        // in points.
        larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
        button->setFont(larger);
        QCOMPARE(button->sizeHint().width(), around + button->fontMetrics().horizontalAdvance(button->text()));
    }

    void metricsFollowSwitchesAndSettings()
    {
        using Metrics = ZDrovTabBarMetrics;
        // One object serves the whole test, so its answers have to follow switches and settings
        // that change after it was made.
        const Metrics metrics;
        for (const bool customised : {false, true}) {
            test::setSwitches({{"DrovCustomizedIconMetric", customised}});
            // Casts each number from 0 up to Curavel, so an icon placed after that one in the enum
            // is not covered.
            for (int entry = 0; entry <= int(Metrics::Icon::Curavel); ++entry)
                QVERIFY2(!metrics.icon(Metrics::Icon(entry), m_window.get()).isNull(), QByteArray::number(entry));
        }
        QVERIFY(metrics.icon(Metrics::Icon::CrossTerminal, nullptr).isNull());

        test::setSwitches({{"StartPageTabBarWhatNewButton", true}, {"NewProcessGuide", false}});
        QVERIFY(metrics.isEnabled(Metrics::Entry::WhatsNew));
        zrt::ZCommonSettings().setValue("newwhatsnewAutoShown", true);
        QVERIFY(!metrics.isEnabled(Metrics::Entry::WhatsNew));

        QVERIFY(metrics.isEnabled(Metrics::Entry::NewTab));
        test::setSwitches({{"ReadOnlyPreviewMode", true}});
        QVERIFY(!metrics.isEnabled(Metrics::Entry::NewTab));
    }
};

DROV_APP_TEST_MAIN(TabButtonsTest, test::ShellApplication)
#include "tst_tabbuttons.moc"
