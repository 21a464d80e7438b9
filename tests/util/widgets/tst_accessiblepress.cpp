/*
 * Puts one control at a time on the screen, asks Qt's accessibility layer what actions it offers,
 * runs them and checks their effect. A data function names a control by its Kind; Fixture::make
 * builds and shows it and hands back a Control, whose predicate tells whether the click's effect
 * has come. An accessible press is carried out by the event loop, so the tests look at the
 * predicate once right after doAction and again after the loop has run. The tests of the toolkit's
 * own buttons and of message boxes build their own windows instead. The keyboard aid and the
 * accessibility factory have to be in place before the first control is made, which initTestCase
 * sees to.
 */
#include "docpages/tablook/zdrovwindowcontainertabclosebutton.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/widgets/zlitemenu.h"
#include "dozovov/widgets/zlitesplitmenuaction.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/menus/zdrovtemploginwidget.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "startup/backupimport/zguiderminibutton.h"
#include "style/customui/zappentrywidget.h"
#include "style/customui/zappui.h"
#include "style/customui/zcategory.h"
#include "style/customui/zdrovcustomui_customui.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/menus/zdrovclickedlabel.h"
#include "tabs/menus/zdrovtabcloseotherwidget.h"
#include "tabs/menus/zplexafakebtntabmenu.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/panes/zlitetiplabel.h"
#include "tabs/tabfixture.h"
#include "util/settings/zdrovutils.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

// What a screen reader's command to activate a control does to the controls that the shell's accessibility layer
// presents as ones that can be pressed: what a click on them or their keys do.

namespace {

// Names what Fixture::make builds and travels through the test data as a column. Some values share
// a case in make and differ in one setting there, such as TipLine and UnderlinedTipLine. A value
// without a case would fall out of the switch and give an empty Control, which the tests catch by
// checking the widget.
enum class Kind {
    HeaderAvatar,
    DocumentTab,
    CloseOtherTabsRow,
    CloseTabsToTheRight,
    StoreCloseForeverRow,
    SplitMenuRow,
    MemberReminder,
    ButtonWithDeclaredRole,
    ButtonDeclaredAfterItsInterface,
    DeclaredButtonWithoutAWayToPressIt,
    DeclaredText,
    PictureDeclaredAfterItsInterface,
    BackupGuideTitleButton,
    Link,
    TipLine,
    UnderlinedTipLine,
    AppEntry,
    LockedTabMark,
    PlainNewTabButton,
    SplitNewTabButton,
    OfficialNewTabButton,
    SplitMenuRowWithSubMenu,
    TemporaryLogin,
};

/// One control, shown, and whether what a click on it does has happened.
struct Control
{
    // Not owned here: it belongs to the fixture's window, tab or menu. Null when the control could
    // not be made or its menu did not come up.
    QWidget *widget = nullptr;
    // Usually captures the Fixture to read its count, so it must not be called after the Fixture
    // has gone. Empty when make gave up, and calling an empty std::function throws.
    std::function<bool()> pressed;
};

// Owns what make builds and counts the signals that a press causes. Each test calls make once per
// Fixture: a second control would add to the same count, and a second menu would destroy the
// first.
class Fixture
{
public:
    /// \a enabled false makes the control, or the part of it that a press would choose, disabled.
    Control make(Kind kind, bool enabled)
    {
        // The flag is applied before the control is shown or popped up, so the test never sees it
        // change state on the screen. Children of the window end in shown(), rows of a menu in
        // popUp().
        switch (kind) {
        case Kind::HeaderAvatar: {
            auto *avatar = new ZDrovHeaderAvatar(&m_window);
            avatar->setEnabled(enabled);
            // The keys' path: what the click opens takes the keys.
            QObject::connect(avatar, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked),
                             [this, avatar](const QString &) {
                                 // The bool adds 1 only if the property is set at the moment the
                                 // signal comes. A click that arrives without it adds 0, so the
                                 // avatar's predicate stays false and the test fails.
                                 m_presses += avatar->property(dozovov::KeyActivationProperty).toBool();
                             });
            return shown(avatar);
        }
        case Kind::DocumentTab: {
            // The tab comes with a window of its own, kept alive by m_tab, and takes no part in
            // the press count. Its effect is read from the sub-page being opened.
            auto *shownTab = new test::ShownTab(ZDrovPage::pageArdo);
            m_tab.reset(shownTab);
            shownTab->tab->setEnabled(enabled);
            // A guarded pointer, so the predicate answers false instead of reading a sub-page that
            // has been destroyed.
            const QPointer<ZDrovSubPage> subPage = shownTab->subPage;
            return {shownTab->tab, [subPage] { return subPage && subPage->isOpened(); }};
        }
        case Kind::CloseOtherTabsRow: {
            auto *row = new ZDrovTabCloseOtherWidget("close other tabs", &m_window);
            // Only the first choice follows the flag. With enabled false the row still has its
            // second choice on, and must offer no press all the same.
            row->setChoicesEnabled(enabled, true);
            count(row, &ZDrovTabCloseOtherWidget::closeOtherTab);
            return shown(row);
        }
        case Kind::CloseTabsToTheRight: {
            // The label is made by itself, outside the row it is a choice of, so its own interface
            // is what gets tested.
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
            // Found by object name, once loadDefaults has filled the menu. The flag and the count
            // go to this action, while the widget handed to the test is the action's row, so the
            // press has to find its way from the row to the action.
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
            // Only the first action is counted and only it follows the flag. A press that chose
            // "Save As" would leave the count at 0 and fail, which shows that the row's press
            // means its main part.
            split->addSplitActions(save, {new QAction("Save As", menu)});
            menu->addAction(split);
            save->setEnabled(enabled);
            count(save, &QAction::triggered);
            // The row's widget is searched for among the menu's children, so this has to follow
            // addAction.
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
            // Stored as a plain int, the form in which declaredMenuItem reads the property back
            // with toInt().
            button->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::MenuItem));
            button->setText("Open");
            button->setEnabled(enabled);
            count(button, &QAbstractButton::clicked);
            return shown(button);
        }
        case Kind::ButtonDeclaredAfterItsInterface: {
            auto *button = new QPushButton("Open", &m_window);
            // Called for its side effect: Qt keeps the interface it makes for an object and
            // returns the same one later. The role declared on the next line therefore meets an
            // interface that already exists, and has to show through it nonetheless.
            QAccessible::queryAccessibleInterface(button);
            button->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::MenuItem));
            button->setEnabled(enabled);
            count(button, &QAbstractButton::clicked);
            return shown(button);
        }
        case Kind::PictureDeclaredAfterItsInterface: {
            auto *label = new QLabel(&m_window);
            // Qt by itself presents a label that holds a pixmap as a graphic. The StaticText
            // declared below is thus a different role, and the test can tell whether the
            // declaration was heeded.
            QPixmap picture(16, 16);
            picture.fill(Qt::red);
            label->setPixmap(picture);
            QAccessible::queryAccessibleInterface(label);
            // Nothing is counted for this kind, so its predicate stays false, and the enabled flag
            // has no part in it.
            label->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::StaticText));
            return shown(label);
        }
        case Kind::BackupGuideTitleButton: {
            auto *button = new ZGuiderMiniButton(&m_window);
            button->setEnabled(enabled);
            count(button, &ZGuiderMiniButton::clicked);
            return shown(button);
        }
        case Kind::Link: {
            auto *link = new ZLiteClickableLabel("Open the folder", &m_window);
            link->setEnabled(enabled);
            count(link, &ZLiteClickableLabel::labelClicked);
            return shown(link);
        }
        case Kind::TipLine:
        case Kind::UnderlinedTipLine: {
            // Of the pane's groups, one whose lines are all clickable, or one whose underlined lines alone are.
            auto *group = new ZDrovTipGroup(&m_window);
            // With TipLine the group is clickable and the tip is added with 0, whatever the flag.
            // With UnderlinedTipLine the group is not clickable, and the tip gets 1 if enabled,
            // else 0. So UnderlinedTipLine with false gives a line that is neither, which is the
            // case that must offer no press.
            group->m_bClickable = kind == Kind::TipLine;
            group->addTip("Saved to the cloud", kind == Kind::UnderlinedTipLine && enabled ? 1 : 0);
            ZLiteTipLabel *line = group->tipLabels().value(0);
            // The group tells which label was clicked. Comparing it with this line keeps a signal
            // about some other object from counting as a press.
            QObject::connect(group, &ZDrovTipGroup::labelClicked,
                             [this, line](QObject *clicked) { m_presses += clicked == line; });
            // shown() sizes the line but not the group around it, so the group gets its size here.
            group->resize(200, 40);
            return shown(line);
        }
        case Kind::AppEntry: {
            // Held by the fixture and not by this case, because the entry handed to the widget
            // below comes out of it and is needed while the widget is in use.
            m_customUi = std::make_unique<ZDrovCustomUi_CustomUI>(nullptr, nullptr);
            const QJsonObject entry{{"type", "entry"}, {"id", "e"}, {"label", "Translate"}};
            // The smallest description that holds an entry: appui holds the category "c", which
            // holds the entry "e". The lookup below walks the same two ids, so they have to be
            // changed together.
            const QJsonObject category{{"type", "category"}, {"id", "c"}, {"items", QJsonArray{entry}}};
            // A description that does not load ends in an empty Control, so the test fails on its
            // widget check before the chained lookups are reached.
            if (!m_customUi->load(QJsonDocument(QJsonObject{{"appui", QJsonObject{{"items", QJsonArray{category}}}}})))
                return {};
            auto *widget = new ZAppEntryWidget(&m_window, m_customUi->getAppUI()->getCategory("c")->getEntry("e"));
            // As a script shows and enables the entry.
            widget->setVisible(true);
            widget->setEnabled(enabled);
            count(widget, &ZAppEntryWidget::clicked);
            return shown(widget);
        }
        case Kind::LockedTabMark: {
            auto *mark = new ZDrovWindowContainerTabCloseButton(nullptr, &m_window);
            // Called by name through the meta-object, which reaches a slot whatever its access.
            // Both ends live in one thread, so the mark has been told of the lock before the next
            // statement runs.
            QMetaObject::invokeMethod(mark, "onTabLockedChanged", Q_ARG(bool, true));
            mark->setEnabled(enabled);
            count(mark, &QAbstractButton::clicked);
            return shown(mark);
        }
        case Kind::PlainNewTabButton:
        case Kind::SplitNewTabButton: {
            auto *button = new ZDrovNewTabButton(&m_window, false);
            button->setText("New Tab");
            button->setSplittedStyle(kind == Kind::SplitNewTabButton);
            button->setEnabled(enabled);
            // Counts the arrow's signal and not the button's own click. For these two kinds the
            // predicate therefore answers whether the menu part was used, which a plain press
            // would not make true.
            count(button, &ZDrovNewTabButton::arrowSymbolButtonClicked);
            return shown(button);
        }
        case Kind::OfficialNewTabButton: {
            auto *button = new ZDrovNewTabButton(&m_window, true);
            button->setEnabled(enabled);
            Control control = shown(button);
            // Replaces the count: the effect here is a menu open on the screen. It accepts
            // whatever QMenu is the active popup, so a popup left over from an earlier row would
            // make it true too early. The tests that open one close it before they end.
            control.pressed = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
            return control;
        }
        case Kind::SplitMenuRowWithSubMenu: {
            // As the tab menu's share row: an arrow without text beside the main part opens the other ways.
            auto *menu = new ZLiteMenu;
            m_menu.reset(menu);
            auto *ways = new QMenu(menu);
            ways->addAction("Send file");
            auto *arrow = new QAction(QString(), menu);
            // The arrow has no text, so this property is the source of the name that the test
            // expects, "More share action".
            arrow->setProperty(ZLiteUi::Prop_TabFocusText, "More share action");
            arrow->setMenu(ways);
            arrow->setEnabled(enabled);
            auto *split = new ZLiteSplitMenuAction(menu);
            // The main action "Share" is not counted. The predicate below looks at the sub-menu
            // alone, so a press on the main part does not pass for opening it.
            split->addSplitActions(new QAction("Share", menu), {arrow});
            menu->addAction(split);
            Control control = popUp(declaredMenuItem(menu));
            // The sub-menu belongs to the menu held in m_menu, so the plain pointer stays valid as
            // long as the fixture does.
            control.pressed = [ways] { return ways->isVisible(); };
            return control;
        }
        case Kind::TemporaryLogin: {
            auto *button = new ZDrovTempLoginWidget(&m_window);
            button->setEnabled(enabled);
            // What is counted is the request to show the menu, not a click.
            count(button, &ZDrovTempLoginWidget::sig_showMenu);
            return shown(button);
        }
        case Kind::DeclaredButtonWithoutAWayToPressIt:
        case Kind::DeclaredText: {
            // A bare QWidget with nothing behind its declared role: no signal is connected, so the
            // count stays 0 and any offered press would be an empty promise.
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

    /// Gives the keys to a button of the window from which Tab is next to reach \a control.
    bool focusBefore(const Control &control)
    {
        // Only for kinds that live in m_window, because setTabOrder needs both widgets in the same
        // window. A menu row or the document's tab would not do.
        auto *before = new QPushButton("Before", &m_window);
        // Below the control, which shown() leaves at the top of the window; the tip group, for
        // one, is 40 high.
        before->move(0, 60);
        // The window is already visible by now, and a child added to a visible window stays hidden
        // until it is shown itself.
        before->show();
        QWidget::setTabOrder(before, control.widget);
        // A widget has the focus only while its window is active, so hasFocus() below would stay
        // false without this and the wait after it.
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window))
            return false;
        before->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([before] { return before->hasFocus(); });
    }

private:
    // Takes any sender and signal; the lambda has no parameters, so the signal's arguments are
    // dropped. The connection lasts as long as the sender, which the fixture owns.
    template <typename Sender, typename Signal>
    void count(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, [this] { ++m_presses; });
    }

    // Searches the whole tree under the menu and returns the first widget that declares itself a
    // menu item. A widget without the property reads as 0, which is no match. Null if there is
    // none, and the Control's widget is then null too.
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
        // Gives at least 40 by 20, so there is an area to click. A bare QWidget has a size hint of
        // -1 by -1 and becomes 40 by 20; a label with a hint of 120 by 16 becomes 120 by 20.
        widget->resize(qMax(widget->sizeHint().width(), 40), qMax(widget->sizeHint().height(), 20));
        // The widget is a child made before its window is shown, so it appears together with the
        // window and needs no show() of its own.
        test::showAwayFromPointer(m_window);
        // Exactly one, not at least one: a press that acts twice makes the count 2 and the
        // predicate false again. That also means a Control can measure a single press.
        return {widget, [this] { return m_presses == 1; }};
    }

    /// A row of the menu that has just been made, in the menu open on the screen.
    Control popUp(QWidget *row)
    {
        // Moves the pointer to the corner, away from where the menu opens, so that hovering does
        // not pick a row.
        QCursor::setPos(0, 0);
        m_menu->popup(QPoint(300, 300));
        if (!QTest::qWaitForWindowExposed(m_menu.get()))
            return {};
        // The predicate may be asked after the menu has been destroyed. It then answers false,
        // because only a menu that still exists and is hidden counts as chosen from.
        const QPointer<QMenu> menu = m_menu.get();
        // A click on a row chooses its item and closes the menu.
        return {row, [this, menu] { return m_presses == 1 && menu && !menu->isVisible(); }};
    }

    // Parent, and so owner, of the controls that are not in a menu or a tab.
    QWidget m_window;
    std::unique_ptr<test::ShownTab> m_tab;
    // Declared as a plain QMenu so that it can hold each kind of menu built above.
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<ZDrovCustomUi_CustomUI> m_customUi;
    int m_presses = 0;
};

// Null if the widget has no interface or the interface has no actions. Qt owns both objects, so
// the caller must not delete them.
QAccessibleActionInterface *actionsOf(const Control &control)
{
    QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(control.widget);
    return seen ? seen->actionInterface() : nullptr;
}

// The actions that promise an effect. What cannot be pressed may still offer others, such as
// taking the focus, but none of these.
const QStringList &pressingActions()
{
    static const QStringList all{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                 QAccessibleActionInterface::showMenuAction()};
    return all;
}

} // namespace

// Has to stand at global scope, hence the break in the unnamed namespace, and before the first
// addColumn<Kind>, which needs the type registered.
Q_DECLARE_METATYPE(Kind)

namespace {

// The toolkit's own buttons. The last three have a menu: ToolOfAMenu opens it at once when
// pressed, ToolBesideAMenu has an arrow beside a part that can be clicked, and PushOfAMenu is a
// push button given a menu.
enum class ButtonKind { Push, Check, Radio, Tool, CheckableTool, ToolOfAMenu, ToolBesideAMenu, PushOfAMenu };

} // namespace

Q_DECLARE_METATYPE(ButtonKind)

class TestAccessiblePress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tabs declare their role with the keyboard aid on, with which a screen reader's user works.
        test::setSwitches({{"AccessibilityKeyboard", true}});
        // Confirms that the switch has taken effect; otherwise later failures would look like
        // faults of single controls.
        QVERIFY(dozovov::isAccessibilityKeyboardEnabled());
        // Before any test asks for an interface: Qt keeps the ones it has made, and a widget that
        // got the toolkit's own would go on showing that one.
        ZAccessibleFactory::install();
    }

    void aScreenReaderPressesWhatItHearsCanBePressed_data()
    {
        // QtTest runs the test once for each row added here. The role is an int column, which is
        // why both sides are cast.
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
        QTest::newRow("a button that declares its role after its interface was made")
            << Kind::ButtonDeclaredAfterItsInterface << int(QAccessible::MenuItem);
        QTest::newRow("the backup guide's title button")
            << Kind::BackupGuideTitleButton << int(QAccessible::PushButton);
        QTest::newRow("a link of a pane") << Kind::Link << int(QAccessible::Link);
        QTest::newRow("a line of a clickable tip group") << Kind::TipLine << int(QAccessible::Link);
        QTest::newRow("an underlined tip line") << Kind::UnderlinedTipLine << int(QAccessible::Link);
        QTest::newRow("an entry of a plug-in's own") << Kind::AppEntry << int(QAccessible::PushButton);
    }

    // The press is the first action, offered once, and does what a click does.
    void aScreenReaderPressesWhatItHearsCanBePressed()
    {
        QFETCH(Kind, kind);
        QFETCH(int, role);
        Fixture fixture;
        const Control control = fixture.make(kind, true);
        QVERIFY(control.widget);
        // Checked before the actions, because a control that is pressable but announced as
        // something else would mislead its user just as much.
        QCOMPARE(int(QAccessible::queryAccessibleInterface(control.widget)->role()), role);
        QAccessibleActionInterface *actions = actionsOf(control);
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        // value(0) yields an empty string for an empty list, so a control without actions fails
        // here instead of reading out of range.
        QCOMPARE(names.value(0), QAccessibleActionInterface::pressAction());
        // An interface that puts its own press in front of those it inherits could list the action
        // twice; a screen reader would then offer it twice.
        QCOMPARE(names.count(QAccessibleActionInterface::pressAction()), 1);
        // Shows that making the control did not set off its effect, so what is seen below comes
        // from doAction.
        QVERIFY(!control.pressed());
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Polls while the event loop runs, because doAction only asks for the press.
        QTRY_VERIFY(control.pressed());
    }

    // With no mouse, Tab reaches the control from the one before it, and Enter or Space do at once what its click does.
    void theKeysReachAndWorkWhatTheMouseWorks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("key");
        // Three controls for each of two keys, six rows in all; the key's name goes into the row's
        // title.
        for (const auto &[name, key] : {std::pair("Enter", Qt::Key_Return), std::pair("Space", Qt::Key_Space)}) {
            QTest::addRow("the backup guide's title button, %s", name) << Kind::BackupGuideTitleButton << int(key);
            QTest::addRow("a line of a clickable tip group, %s", name) << Kind::TipLine << int(key);
            QTest::addRow("an entry of a plug-in's own, %s", name) << Kind::AppEntry << int(key);
        }
    }

    void theKeysReachAndWorkWhatTheMouseWorks()
    {
        QFETCH(Kind, kind);
        QFETCH(int, key);
        Fixture fixture;
        const Control control = fixture.make(kind, true);
        // The order matters: focusBefore uses the widget, so it must not be reached with a null
        // one.
        QVERIFY(control.widget && fixture.focusBefore(control));
        // Sent to whatever has the focus, which is the button made by focusBefore, so the control
        // gets the focus by way of the tab order and not by being told to take it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(control.widget->hasFocus());
        QVERIFY(!control.pressed());
        QTest::keyClick(control.widget, Qt::Key(key));
        // Checked without waiting: a key has to work inside keyClick, unlike an accessible press,
        // which may wait for the event loop.
        QVERIFY(control.pressed());
    }

    // The mark that stands for a locked tab's close button in the tab bar of 2024 takes no keys, as it takes no click.
    void aLockedTabsMarkTakesNoKeys()
    {
        if (!ZDrovUtils::isTabBar2024Enabled())
            QSKIP("Only the tab bar of 2024 shows a locked tab's mark in place of its close button");
        // Return and Enter are two keys to Qt, the second being the keypad's. Each round gets a
        // new Fixture, so a click from one key cannot show up under another.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            Fixture fixture;
            const Control control = fixture.make(Kind::LockedTabMark, true);
            QVERIFY(control.widget);
            QTest::keyClick(control.widget, key);
            // Longer than a button's animated click.
            QTest::qWait(300);
            QVERIFY2(!control.pressed(), qPrintable(QKeySequence(key).toString()));
        }
    }

    // A press begun elsewhere or a release away from the line is no click of it.
    void aTipLineIsClickedOnlyByAClickOnIt()
    {
        Fixture fixture;
        const Control control = fixture.make(Kind::TipLine, true);
        QWidget *line = control.widget;
        // A release with no press before it on the line.
        QTest::mouseRelease(line, Qt::LeftButton, {}, line->rect().center());
        QTest::mousePress(line, Qt::LeftButton, {}, line->rect().center());
        // Just outside the line: if it measures 40 by 20, bottomRight is (39, 19) and the release
        // falls on (44, 24).
        QTest::mouseRelease(line, Qt::LeftButton, {}, line->rect().bottomRight() + QPoint(5, 5));
        QVERIFY(!control.pressed());
        QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
        // The predicate wants a count of exactly one, so this would also fail if one of the half
        // clicks above had been counted late.
        QVERIFY(control.pressed());
    }

    void whatCannotBePressedOffersNoPress_data()
    {
        QTest::addColumn<Kind>("kind");
        // False where being disabled is the reason for offering no press. True where the control
        // is unpressable in itself, such as a declared text or a locked tab's mark.
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a disabled avatar") << Kind::HeaderAvatar << false;
        QTest::newRow("the close-other row while no other tab can close") << Kind::CloseOtherTabsRow << false;
        QTest::newRow("the store row whose item is disabled") << Kind::StoreCloseForeverRow << false;
        QTest::newRow("a menu row whose main action is disabled") << Kind::SplitMenuRow << false;
        QTest::newRow("a plain widget that only declares itself a button")
            << Kind::DeclaredButtonWithoutAWayToPressIt << true;
        QTest::newRow("a widget that declares itself a text") << Kind::DeclaredText << true;
        QTest::newRow("a picture declared a text after its interface was made")
            << Kind::PictureDeclaredAfterItsInterface << true;
        QTest::newRow("a disabled button that declares its role after its interface was made")
            << Kind::ButtonDeclaredAfterItsInterface << false;
        QTest::newRow("a tip line that is not underlined, in a group that is not clickable")
            << Kind::UnderlinedTipLine << false;
        QTest::newRow("a disabled entry of a plug-in's own") << Kind::AppEntry << false;
        // The mark that stands for the close button takes no click.
        QTest::newRow("a locked document tab's mark") << Kind::LockedTabMark << true;
    }

    void whatCannotBePressedOffersNoPress()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, enabled);
        if (kind == Kind::LockedTabMark && !ZDrovUtils::isTabBar2024Enabled())
            QSKIP("Only the tab bar of 2024 shows a locked tab's mark in place of its close button");
        Fixture fixture;
        const Control control = fixture.make(kind, enabled);
        QVERIFY(control.widget);
        QAccessibleActionInterface *actions = actionsOf(control);
        // An action interface is expected even here. Offering no press means leaving the pressing
        // actions out of its list, not having no list.
        QVERIFY(actions);
        if (kind == Kind::PictureDeclaredAfterItsInterface)
            QCOMPARE(QAccessible::queryAccessibleInterface(control.widget)->role(), QAccessible::StaticText);
        for (const QString &name : actions->actionNames())
            QVERIFY2(!pressingActions().contains(name), qPrintable(name));
        // Asked for although it is not offered, since a client can name any action; it must come
        // to nothing.
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Longer than a button's animated click.
        QTest::qWait(300);
        if (control.pressed)
            QVERIFY(!control.pressed());
    }

    void aScreenReaderShowsTheMenuBesideThePress_data()
    {
        QTest::addColumn<Kind>("kind");
        // The leading actions in their order, not the full list.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("name");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString showMenu = QAccessibleActionInterface::showMenuAction();
        QTest::newRow("the new-tab button's arrow")
            << Kind::SplitNewTabButton << QStringList{press, showMenu} << "New Tab";
        QTest::newRow("the drop-down of the official component's new-document button")
            << Kind::OfficialNewTabButton << QStringList{press, showMenu} << "New Document";
        QTest::newRow("a menu row's arrow without text")
            << Kind::SplitMenuRowWithSubMenu << QStringList{press, showMenu} << "More share action";
        // Its click does nothing: the menu is all that it has.
        QTest::newRow("the temporary login's menu")
            << Kind::TemporaryLogin << QStringList{showMenu} << "Login Temporarily";
    }

    // A control whose menu the pointer opens by a part of its own or by entering it offers the menu after its press,
    // tells that it has a pop-up, and is named, also once its menu has been chosen.
    void aScreenReaderShowsTheMenuBesideThePress()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, actions);
        QFETCH(QString, name);
        Fixture fixture;
        const Control control = fixture.make(kind, true);
        QVERIFY(control.widget);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control.widget);
        // The state is what lets a screen reader announce that there is a menu before the user
        // tries any action.
        QVERIFY(accessible->state().hasPopup);
        // Compares just the beginning of the list. With press and showMenu expected, a list of
        // press, showMenu and a focus action is cut to its first two and passes; for the temporary
        // login showMenu has to come first.
        QCOMPARE(actionsOf(control)->actionNames().mid(0, actions.size()), actions);
        QVERIFY(!control.pressed());
        actionsOf(control)->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(control.pressed());
        // Read after the menu has opened, through the interface obtained before it, so a name that
        // changes or gets lost on opening is noticed.
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // Popups can be nested, so the loop goes on until none is active. One left open would hold
        // the input of the next row and satisfy the official button's predicate at once.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // With the keyboard aid on, the down arrow opens the arrow's menu or the drop-down that entering the button opens.
    void theDownArrowOpensTheNewTabButtonsMenu_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("split") << Kind::SplitNewTabButton;
        QTest::newRow("official") << Kind::OfficialNewTabButton;
    }

    void theDownArrowOpensTheNewTabButtonsMenu()
    {
        QFETCH(Kind, kind);
        Fixture fixture;
        const Control control = fixture.make(kind, true);
        // keyClick hands the event straight to the widget, even to one that cannot take the focus.
        // The policy is therefore checked separately, or the test would pass for a button that no
        // user could reach with the keys.
        QVERIFY(control.widget && control.widget->focusPolicy() != Qt::NoFocus);
        QTest::keyClick(control.widget, Qt::Key_Down);
        // For the split button this is the arrow's signal, for the official one an open QMenu.
        QTRY_VERIFY(control.pressed());
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void whatHasNoMenuOffersNone_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("enabled");
        // Two different reasons to have no menu: the first and last rows have none at all, while
        // in the other two the part that would open it is disabled.
        QTest::newRow("the plain new-tab button") << Kind::PlainNewTabButton << true;
        QTest::newRow("a disabled new-tab button") << Kind::SplitNewTabButton << false;
        QTest::newRow("a menu row whose arrow is disabled") << Kind::SplitMenuRowWithSubMenu << false;
        QTest::newRow("a menu row of several actions") << Kind::SplitMenuRow << true;
    }

    void whatHasNoMenuOffersNone()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, enabled);
        Fixture fixture;
        const Control control = fixture.make(kind, enabled);
        QVERIFY(control.widget);
        QVERIFY(!actionsOf(control)->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // The action list and the state have to agree: a pop-up announced without an action to
        // open it would leave the user at a dead end.
        QVERIFY(!QAccessible::queryAccessibleInterface(control.widget)->state().hasPopup);
        actionsOf(control)->doAction(QAccessibleActionInterface::showMenuAction());
        // Longer than a button's animated click.
        QTest::qWait(300);
        // That row's predicate reports its main action and the closing of the menu it sits in, not
        // a menu of its own.
        if (kind != Kind::SplitMenuRow)
            QVERIFY(!control.pressed());
    }

    void aMessageThatIsAnsweredIsGoneForTheNextClick_data()
    {
        // Two independent choices, which dialog is shown and how it is answered, give the four
        // rows. QtTest pairs this function with its test by the name, so the two need not stand
        // together.
        QTest::addColumn<bool>("suites");
        QTest::addColumn<bool>("spoken");
        QTest::newRow("the suite's message, Enter") << true << false;
        QTest::newRow("the suite's message, a screen reader's press") << true << true;
        QTest::newRow("the toolkit's message, Enter") << false << false;
        QTest::newRow("the toolkit's message, a screen reader's press") << false << true;
    }

    void everyKindOfButtonIsPressedAtOnce_data()
    {
        QTest::addColumn<ButtonKind>("kind");
        QTest::addColumn<int>("role");
        // The action that a user of that button would expect: press for a plain one, toggle for
        // one that keeps a state, showMenu where the menu is what is tested.
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString menu = QAccessibleActionInterface::showMenuAction();
        QTest::newRow("a push button") << ButtonKind::Push << int(QAccessible::PushButton) << press;
        QTest::newRow("a check box") << ButtonKind::Check << int(QAccessible::CheckBox) << toggle;
        QTest::newRow("a radio button") << ButtonKind::Radio << int(QAccessible::RadioButton) << toggle;
        QTest::newRow("a tool button") << ButtonKind::Tool << int(QAccessible::PushButton) << press;
        QTest::newRow("a tool button that stays down")
            << ButtonKind::CheckableTool << int(QAccessible::PushButton) << toggle;
        QTest::newRow("a tool button that is its menu")
            << ButtonKind::ToolOfAMenu << int(QAccessible::ButtonMenu) << menu;
        QTest::newRow("the menu beside a tool button")
            << ButtonKind::ToolBesideAMenu << int(QAccessible::PushButton) << menu;
        QTest::newRow("a push button's menu") << ButtonKind::PushOfAMenu << int(QAccessible::ButtonMenu) << menu;
    }

    // Whatever its kind, a button that a screen reader presses acts as the event loop next runs, not after the
    // toolkit's pressed look of 100 ms, and the client that asked is answered before what the press opens runs a loop
    // of its own.
    void everyKindOfButtonIsPressedAtOnce()
    {
        QFETCH(ButtonKind, kind);
        QFETCH(int, role);
        QFETCH(QString, action);
        QWidget window;
        QAbstractButton *button = nullptr;
        // Made for each kind but attached only to the last three; for the others it stays hidden.
        auto *menu = new QMenu(&window);
        menu->addAction("Item");
        // The two tool buttons with a menu differ in their popup mode alone.
        const auto tool = [&](QToolButton::ToolButtonPopupMode mode) {
            auto *made = new QToolButton(&window);
            made->setText("Tool");
            made->setMenu(menu);
            made->setPopupMode(mode);
            return made;
        };
        switch (kind) {
        case ButtonKind::Push:
            button = new QPushButton("Push", &window);
            break;
        case ButtonKind::Check:
            button = new QCheckBox("Check", &window);
            break;
        case ButtonKind::Radio:
            button = new QRadioButton("Radio", &window);
            break;
        case ButtonKind::Tool:
            button = new QToolButton(&window);
            break;
        case ButtonKind::CheckableTool:
            button = new QToolButton(&window);
            button->setCheckable(true);
            break;
        case ButtonKind::ToolOfAMenu:
            button = tool(QToolButton::InstantPopup);
            break;
        case ButtonKind::ToolBesideAMenu:
            button = tool(QToolButton::MenuButtonPopup);
            break;
        case ButtonKind::PushOfAMenu:
            button = new QPushButton("Push", &window);
            static_cast<QPushButton *>(button)->setMenu(menu);
            break;
        }
        // One text for each kind, so the name can be compared below without regard to the
        // constructor used.
        button->setText("Act");
        const QSignalSpy clicked(button, &QAbstractButton::clicked);
        test::showAwayFromPointer(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(button);
        QVERIFY(seen && seen->actionInterface());
        QCOMPARE(int(seen->role()), role);
        QCOMPARE(seen->text(QAccessible::Name), "Act");
        const QStringList actions = seen->actionInterface()->actionNames();
        QVERIFY2(actions.contains(action), qPrintable(actions.join(", ")));
        // A button without a menu must not claim to have one, so the state is compared for each
        // row and not only for the three with menus.
        QCOMPARE(seen->state().hasPopup, action == QAccessibleActionInterface::showMenuAction());
        // The tool button beside its menu is pressed first, and its menu is the next action.
        if (kind == ButtonKind::ToolBesideAMenu)
            QCOMPARE(actions.value(0), QAccessibleActionInterface::pressAction());
        else
            QCOMPARE(actions.value(0), action);

        bool menuShown = false;
        QTimer closer;
        // A menu may be opened with an event loop of its own that does not return until it closes,
        // and the test would then be stuck in processEvents. The timer fires in that loop too,
        // notes that the menu was seen and closes it.
        connect(&closer, &QTimer::timeout, menu, [&] {
            if (menu->isVisible()) {
                menuShown = true;
                menu->close();
            }
        });
        closer.start(10);
        seen->actionInterface()->doAction(action);
        // Nothing has run inside the client's call.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!menuShown);
        // A single pass has to be enough for a press or toggle; a click delayed by the pressed
        // look would not have come yet.
        QCoreApplication::processEvents();
        if (action == QAccessibleActionInterface::showMenuAction()) {
            QTRY_VERIFY(menuShown);
            // Opening the menu is not a click: the button's own signal stays silent.
            QCOMPARE(clicked.count(), 0);
        } else {
            QCOMPARE(clicked.count(), 1);
            QVERIFY(!button->isDown());
            // The buttons start unchecked, so one toggle leaves them checked and a press leaves
            // them as they were.
            QCOMPARE(button->isChecked(), action == QAccessibleActionInterface::toggleAction());
        }
    }

    void aPressActsOnTheButtonAsTheTurnFindsIt_data()
    {
        QTest::addColumn<ButtonKind>("kind");
        QTest::addColumn<QString>("change");
        // How many clicks are counted in total after the change, not how many presses were asked
        // for. Two requests before the loop runs give 1: for the check box, two toggles would
        // cancel out and look as if nothing had happened.
        QTest::addColumn<int>("clicks");
        QTest::newRow("a push button pressed twice") << ButtonKind::Push << "press again" << 1;
        QTest::newRow("a check box toggled twice") << ButtonKind::Check << "press again" << 1;
        QTest::newRow("a push button turned off") << ButtonKind::Push << "turn off" << 0;
        QTest::newRow("a check box turned off") << ButtonKind::Check << "turn off" << 0;
        QTest::newRow("a push button whose window has closed") << ButtonKind::Push << "close the window" << 0;
        QTest::newRow("a radio button whose window has closed") << ButtonKind::Radio << "close the window" << 0;
        QTest::newRow("a push button that has gone") << ButtonKind::Push << "delete" << 0;
    }

    // A screen reader's press is the event loop's: what came between, a second press, the button turned off or its
    // window closed by the keys, is what the press finds.
    void aPressActsOnTheButtonAsTheTurnFindsIt()
    {
        QFETCH(ButtonKind, kind);
        QFETCH(QString, change);
        QFETCH(int, clicks);
        QWidget window;
        // Guarded because one of the changes deletes the button; the checks further down then find
        // it null and are passed over.
        QPointer<QAbstractButton> button;
        if (kind == ButtonKind::Check)
            button = new QCheckBox("Act", &window);
        else if (kind == ButtonKind::Radio)
            button = new QRadioButton("Act", &window);
        else
            button = new QPushButton("Act", &window);
        int clicked = 0;
        connect(button, &QAbstractButton::clicked, &window, [&clicked] { ++clicked; });
        test::showAwayFromPointer(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(button);
        QVERIFY(seen && seen->actionInterface());
        // Whatever comes first for the kind: press for the push button, toggle for the check box
        // and the radio button.
        const QString action = seen->actionInterface()->actionNames().value(0);

        seen->actionInterface()->doAction(action);
        // Done before control returns to the event loop, so the change falls between the request
        // and the press that it asked for.
        if (change == "press again")
            seen->actionInterface()->doAction(action);
        else if (change == "turn off")
            button->setEnabled(false);
        else if (change == "close the window")
            window.hide();
        else if (change == "delete")
            delete button;
        // Shorter than the toolkit's pressed look of 100 ms, so the rows that expect 1 also show
        // that the click did not wait for it.
        QTest::qWait(50);
        QCOMPARE(clicked, clicks);
        if (button) {
            QVERIFY(!button->isDown());
            // Expected checked only for a kind that can be checked and that got its one click, as
            // the check box does when asked twice. If the click did not come, the state is
            // untouched.
            QCOMPARE(button->isChecked(), kind != ButtonKind::Push && clicks == 1);
        }
        // The button takes a press again.
        if (button && change != "press again") {
            // Undoes either change; a button that is still enabled, or a window still shown, is
            // not affected.
            button->setEnabled(true);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(action);
            // The rows that get here had 0 clicks so far, so a total of 1 is this press alone. The
            // rows pressed again already stand at 1 and are left out.
            QTRY_COMPARE(clicked, 1);
        }
    }

    // The message goes with the answer: the click that the user makes next, on the window behind it, is not held up by
    // it.
    void aMessageThatIsAnsweredIsGoneForTheNextClick()
    {
        QFETCH(bool, suites);
        QFETCH(bool, spoken);
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        auto *behind = new QPushButton("Behind", &window);
        behind->setGeometry(10, 10, 100, 30);
        const QSignalSpy clicked(behind, &QPushButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Declared after the window and so destroyed before it. The dialog is a child of the
        // window, which would otherwise delete it first and leave this pointer to delete it again.
        std::unique_ptr<QDialog> message;
        QAbstractButton *answer = nullptr;
        if (suites) {
            auto *box = new ZLiteContentDlg(&window, ZLiteContentDlg::WarningIcon);
            box->setContent("“a.docx” could not be opened.\nPermission denied");
            box->setOnlyButton();
            message.reset(box);
            answer = box->button(ZLiteContentDlg::ConfirmButton);
        } else {
            auto *box =
                new QMessageBox(QMessageBox::Warning, "Ardo", "a.docx Not a valid file.", QMessageBox::Ok, &window);
            message.reset(box);
            answer = box->button(QMessageBox::Ok);
        }
        // Set before the dialog is shown, since a change to a visible one does not take effect.
        // While the dialog is up it blocks input to the window behind, which is what would swallow
        // the click at the end.
        message->setWindowModality(Qt::ApplicationModal);
        // show() and not exec(), which would not return until the message had been answered.
        message->show();
        QVERIFY(QTest::qWaitForWindowActive(message.get()));
        // The Return key below goes to this button, and the wait makes sure that it has the focus
        // as it would for a user of the keys.
        answer->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(answer->hasFocus());

        if (spoken) {
            QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(answer);
            QVERIFY(seen && seen->actionInterface());
            seen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The press is the event loop's; the user's click comes after it has run.
            QCoreApplication::processEvents();
        } else {
            QTest::keyClick(answer, Qt::Key_Return);
        }
        // Not waited for: the message has to be gone by the time the answer has been handled.
        QVERIFY(!message->isVisible());
        // The two dialogs report differently: the suite's gives Accepted, while QMessageBox gives
        // the value of the standard button chosen.
        QCOMPARE(message->result(), int(suites ? QDialog::Accepted : QMessageBox::Ok));
        // Sent to the native window's QWindow so that it passes through Qt's check for modal
        // windows; given to the button itself it would go round that check. The button is a direct
        // child, so its geometry is in the window's coordinates: (10, 10) with 100 by 30 has its
        // centre at (59, 24).
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, behind->geometry().center());
        QCOMPARE(clicked.count(), 1);
    }

    // What a press opens may run a loop of its own: the client that asked is answered first, and a control that has
    // gone by the time the press would run is left alone.
    void thePressRunsFromTheEventLoop()
    {
        Fixture fixture;
        const Control control = fixture.make(Kind::CloseTabsToTheRight, true);
        // Knows when the widget has gone, while control.widget would be left dangling. The
        // predicate reads only the fixture's count, so it can still be asked after the deletion.
        const QPointer<QWidget> widget = control.widget;
        actionsOf(control)->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!control.pressed());
        QTRY_VERIFY(control.pressed());

        actionsOf(control)->doAction(QAccessibleActionInterface::pressAction());
        // Deleted while its second press is still waiting, before the event loop has had a turn.
        // The window drops a deleted child from its list, so it is not deleted twice.
        delete widget;
        // Time for the pending press to run if it were going to. It would raise the count to 2 and
        // turn the predicate false.
        QTest::qWait(100);
        // Still the one press.
        QVERIFY(control.pressed());
    }
};

// The test class is declared in a .cpp and uses Q_OBJECT, so its moc output is included after it,
// at the very end.
DROV_APP_TEST_MAIN(TestAccessiblePress, test::ShellApplication)
#include "tst_accessiblepress.moc"
