#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zlitemenu.h"
#include "dozovov/widgets/zlitesplitmenuaction.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/menus/zdrovclickedlabel.h"
#include "tabs/menus/zdrovtabcloseotherwidget.h"
#include "tabs/menus/zplexafakebtntabmenu.h"
#include "tabs/tabfixture.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidgetAction>

// What a screen reader's command to activate a control does to the controls that the shell's accessibility layer
// presents as ones that can be pressed: what a click on them or their keys do.

namespace {

enum class Kind {
    HeaderAvatar,
    DocumentTab,
    CloseOtherTabsRow,
    CloseTabsToTheRight,
    StoreCloseForeverRow,
    SplitMenuRow,
    MemberReminder,
    ButtonWithDeclaredRole,
    DeclaredButtonWithoutAWayToPressIt,
    DeclaredText,
};

/// One control, shown, and whether what a click on it does has happened.
struct Control
{
    QWidget *widget = nullptr;
    std::function<bool()> pressed;
};

class Fixture
{
public:
    /// \a enabled false makes the control, or the part of it that a press would choose, disabled.
    Control make(Kind kind, bool enabled)
    {
        switch (kind) {
        case Kind::HeaderAvatar: {
            auto *avatar = new ZDrovHeaderAvatar(&m_window);
            avatar->setEnabled(enabled);
            // The keys' path: what the click opens takes the keys.
            QObject::connect(avatar, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked),
                             [this, avatar](const QString &) {
                                 m_presses += avatar->property(dozovov::KeyActivationProperty).toBool();
                             });
            return shown(avatar);
        }
        case Kind::DocumentTab: {
            auto *shownTab = new test::ShownTab(ZDrovPage::pageArdo);
            m_tab.reset(shownTab);
            shownTab->tab->setEnabled(enabled);
            const QPointer<ZDrovSubPage> subPage = shownTab->subPage;
            return {shownTab->tab, [subPage] { return subPage && subPage->isOpened(); }};
        }
        case Kind::CloseOtherTabsRow: {
            auto *row = new ZDrovTabCloseOtherWidget("close other tabs", &m_window);
            row->setChoicesEnabled(enabled, true);
            count(row, &ZDrovTabCloseOtherWidget::closeOtherTab);
            return shown(row);
        }
        case Kind::CloseTabsToTheRight: {
            auto *label = new ZDrovClickedLabel(&m_window);
            label->setText("right");
            label->setEnabled(enabled);
            count(label, &ZDrovClickedLabel::clicked);
            return shown(label);
        }
        case Kind::StoreCloseForeverRow: {
            auto *menu = new ZPlexaFakeBtnTabMenu(nullptr);
            m_menu.reset(menu);
            menu->loadDefaults();
            auto *item = menu->findChild<QWidgetAction *>("closeForeverAction");
            item->setEnabled(enabled);
            count(item, &QAction::triggered);
            return popUp(item->defaultWidget());
        }
        case Kind::SplitMenuRow: {
            auto *menu = new ZLiteMenu;
            m_menu.reset(menu);
            auto *save = new QAction("Save", menu);
            auto *split = new ZLiteSplitMenuAction(menu);
            split->addSplitActions(save, {new QAction("Save As", menu)});
            menu->addAction(split);
            save->setEnabled(enabled);
            count(save, &QAction::triggered);
            return popUp(declaredMenuItem(menu));
        }
        case Kind::MemberReminder: {
            auto *reminder = new ZDrovMemberRemindWidget(&m_window);
            reminder->setText("Renew today");
            reminder->setEnabled(enabled);
            count(reminder, &ZDrovMemberRemindWidget::clickMemberRemindWidget);
            return shown(reminder);
        }
        case Kind::ButtonWithDeclaredRole: {
            // Declared before its text is set, which makes its interface.
            auto *button = new QPushButton(&m_window);
            button->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::MenuItem));
            button->setText("Open");
            button->setEnabled(enabled);
            count(button, &QAbstractButton::clicked);
            return shown(button);
        }
        case Kind::DeclaredButtonWithoutAWayToPressIt:
        case Kind::DeclaredText: {
            auto *widget = new QWidget(&m_window);
            const QAccessible::Role role =
                kind == Kind::DeclaredText ? QAccessible::StaticText : QAccessible::PushButton;
            widget->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(role));
            widget->setEnabled(enabled);
            return shown(widget);
        }
        }
        return {};
    }

private:
    template <typename Sender, typename Signal>
    void count(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, [this] { ++m_presses; });
    }

    static QWidget *declaredMenuItem(const QMenu *menu)
    {
        for (QWidget *child : menu->findChildren<QWidget *>()) {
            if (child->property(ZLiteUi::Prop_CustomAccessibleRole).toInt() == QAccessible::MenuItem)
                return child;
        }
        return nullptr;
    }

    Control shown(QWidget *widget)
    {
        widget->resize(qMax(widget->sizeHint().width(), 40), qMax(widget->sizeHint().height(), 20));
        test::showAwayFromPointer(m_window);
        return {widget, [this] { return m_presses == 1; }};
    }

    /// A row of the menu that has just been made, in the menu open on the screen.
    Control popUp(QWidget *row)
    {
        QCursor::setPos(0, 0);
        m_menu->popup(QPoint(300, 300));
        if (!QTest::qWaitForWindowExposed(m_menu.get()))
            return {};
        const QPointer<QMenu> menu = m_menu.get();
        // A click on a row chooses its item and closes the menu.
        return {row, [this, menu] { return m_presses == 1 && menu && !menu->isVisible(); }};
    }

    QWidget m_window;
    std::unique_ptr<test::ShownTab> m_tab;
    std::unique_ptr<QMenu> m_menu;
    int m_presses = 0;
};

QAccessibleActionInterface *actionsOf(const Control &control)
{
    QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(control.widget);
    return seen ? seen->actionInterface() : nullptr;
}

const QStringList &pressingActions()
{
    static const QStringList all{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                 QAccessibleActionInterface::showMenuAction()};
    return all;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestAccessiblePress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tabs declare their role with the keyboard aid on, with which a screen reader's user works.
        test::setSwitches({{"AccessibilityKeyboard", true}});
        QVERIFY(dozovov::isAccessibilityKeyboardEnabled());
        ZAccessibleFactory::install();
    }

    void aScreenReaderPressesWhatItHearsCanBePressed_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("role");
        QTest::newRow("the header's avatar") << Kind::HeaderAvatar << int(QAccessible::PushButton);
        QTest::newRow("a document's tab") << Kind::DocumentTab << int(QAccessible::PushButton);
        QTest::newRow("the tab menu's row that closes the other tabs")
            << Kind::CloseOtherTabsRow << int(QAccessible::MenuItem);
        QTest::newRow("the choice of that row that closes the tabs to the right")
            << Kind::CloseTabsToTheRight << int(QAccessible::PushButton);
        QTest::newRow("the store menu's row that stops the button showing")
            << Kind::StoreCloseForeverRow << int(QAccessible::MenuItem);
        QTest::newRow("a menu row of several actions") << Kind::SplitMenuRow << int(QAccessible::MenuItem);
        QTest::newRow("the header's member reminder") << Kind::MemberReminder << int(QAccessible::PushButton);
        QTest::newRow("a button that declares its role") << Kind::ButtonWithDeclaredRole << int(QAccessible::MenuItem);
    }

    // The press is the first action, offered once, and does what a click does.
    void aScreenReaderPressesWhatItHearsCanBePressed()
    {
        QFETCH(Kind, kind);
        QFETCH(int, role);
        Fixture fixture;
        const Control control = fixture.make(kind, true);
        QVERIFY(control.widget);
        QCOMPARE(int(QAccessible::queryAccessibleInterface(control.widget)->role()), role);
        QAccessibleActionInterface *actions = actionsOf(control);
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        QCOMPARE(names.value(0), QAccessibleActionInterface::pressAction());
        QCOMPARE(names.count(QAccessibleActionInterface::pressAction()), 1);
        QVERIFY(!control.pressed());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(control.pressed());
    }

    void whatCannotBePressedOffersNoPress_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a disabled avatar") << Kind::HeaderAvatar << false;
        QTest::newRow("the close-other row while no other tab can close") << Kind::CloseOtherTabsRow << false;
        QTest::newRow("the store row whose item is disabled") << Kind::StoreCloseForeverRow << false;
        QTest::newRow("a menu row whose main action is disabled") << Kind::SplitMenuRow << false;
        QTest::newRow("a plain widget that only declares itself a button")
            << Kind::DeclaredButtonWithoutAWayToPressIt << true;
        QTest::newRow("a widget that declares itself a text") << Kind::DeclaredText << true;
    }

    void whatCannotBePressedOffersNoPress()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, enabled);
        Fixture fixture;
        const Control control = fixture.make(kind, enabled);
        QVERIFY(control.widget);
        QAccessibleActionInterface *actions = actionsOf(control);
        QVERIFY(actions);
        for (const QString &name : actions->actionNames())
            QVERIFY2(!pressingActions().contains(name), qPrintable(name));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Longer than a button's animated click.
        QTest::qWait(300);
        if (control.pressed)
            QVERIFY(!control.pressed());
    }

    // What a press opens may run a loop of its own: the client that asked is answered first, and a control that has
    // gone by the time the press would run is left alone.
    void thePressRunsFromTheEventLoop()
    {
        Fixture fixture;
        const Control control = fixture.make(Kind::CloseTabsToTheRight, true);
        const QPointer<QWidget> widget = control.widget;
        actionsOf(control)->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!control.pressed());
        QTRY_VERIFY(control.pressed());

        actionsOf(control)->doAction(QAccessibleActionInterface::pressAction());
        delete widget;
        QTest::qWait(100);
        // Still the one press.
        QVERIFY(control.pressed());
    }
};

DROV_APP_TEST_MAIN(TestAccessiblePress, test::ShellApplication)
#include "tst_accessiblepress.moc"
