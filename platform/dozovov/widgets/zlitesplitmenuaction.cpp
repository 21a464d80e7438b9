/*
 * Builds the widget of a menu row that is split into parts, each of which mirrors one QAction. The
 * setters only store values; createWidget() reads them once, making a SplitRow that holds an
 * ActionButton for each action still alive. The row keeps the keyboard focus and marks the
 * selected part, while the buttons draw themselves and follow their actions. A mouse click, Enter
 * and a screen reader's press all arrive at ActionButton::activate(), which opens the action's
 * menu or else closes the open popups and triggers the action.
 */
#include "zlitesplitmenuaction.h"

#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zliteui.h"
#include "metrics_p.h"
#include "zlitebutton.h"
#include "zseparatorline.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

const QString ItemThemeClass = QStringLiteral("ZMenuWidgetItem");

// A part of the row. The main part is drawn as an ordinary menu item, to line up with its neighbours.
class ActionButton : public ZLiteButton
{
public:
    ActionButton(QAction *action, QMenu *menu, QWidget *row, bool isMain, bool subMenuOnHover)
        : ZLiteButton(row, SmallSize)
        , m_action(action)
        , m_menu(menu)
        , m_isMain(isMain)
        , m_subMenuOnHover(subMenuOnHover)
    {
        applyThemeClass(ItemThemeClass);
        // The row must keep the focus: if a part took it, focusOutEvent() of the row would clear
        // the selection.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(isMain ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
        connect(action, &QAction::changed, this, &ActionButton::followAction);
        // The action is not owned here and may go first; its part then disappears from the row.
        connect(action, &QObject::destroyed, this, &QWidget::hide);
        connect(this, &QAbstractButton::clicked, this, &ActionButton::activate);
        // What a derived item adds to the button sits at its end, beside the text.
        auto *decorations = new QHBoxLayout(this);
        // Without margins or spacing, the width that sizeHint() adds is that of the added widgets
        // alone.
        decorations->setContentsMargins(QMargins());
        decorations->setSpacing(0);
        decorations->addStretch();
        followAction();
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    bool isSelected() const { return m_selected; }

    bool opensSubMenu() const { return isEnabled() && m_action && m_action->menu(); }

    // What a screen reader calls the part: its text, or else the focus text or the tooltip of its action, as for an
    // arrow that shows none.
    QString spokenName() const
    {
        if (!text().isEmpty() || !m_action)
            return text();
        const QString focusText = m_action->property(ZLiteUi::Prop_TabFocusText).toString();
        return focusText.isEmpty() ? m_action->toolTip() : focusText;
    }

    QSize sizeHint() const override
    {
        QSize hint = ZLiteButton::sizeHint();
        if (m_isMain) {
            // The text is measured without its mnemonic markers, and the style adds what it
            // reserves around an ordinary menu item.
            const QStyleOptionMenuItem item = menuItem();
            const QSize contents = fontMetrics().size(Qt::TextShowMnemonic, item.text);
            hint = style()->sizeFromContents(QStyle::CT_MenuItem, &item, contents, m_menu);
        }
        // The stretch alone takes no room; the widgets added beside it do.
        if (layout()->count() > 1) {
            // A hint of 100x24 with an added widget of 16x28 becomes 116x28: widths add up, the
            // greater height wins.
            const QSize added = layout()->sizeHint();
            hint = QSize(hint.width() + added.width(), qMax(hint.height(), added.height()));
        }
        return hint;
    }

protected:
    void enterEvent(QEvent *event) override
    {
        ZLiteButton::enterEvent(event);
        // The check for a menu matters: without it, activate() would trigger a plain action as
        // soon as the pointer touched it.
        if (m_subMenuOnHover && isEnabled() && m_action && m_action->menu())
            activate();
    }

    void initStyleOption(ZStyleOptionLiteButton *option) const override
    {
        ZLiteButton::initStyleOption(option);
        // A part chosen with the keys takes on the state of one under the pointer.
        if (m_selected)
            option->state |= QStyle::State_MouseOver;
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!m_isMain) {
            ZLiteButton::paintEvent(event);
            return;
        }
        const QStyleOptionMenuItem item = menuItem();
        QPainter painter(this);
        style()->drawControl(QStyle::CE_MenuItem, &item, &painter, m_menu);
    }

private:
    QStyleOptionMenuItem menuItem() const
    {
        QStyleOptionMenuItem item;
        item.initFrom(this);
        // A disabled part is never drawn as selected, even under the pointer.
        item.state.setFlag(QStyle::State_Selected, isEnabled() && (m_selected || underMouse()));
        item.rect = contentsRect();
        item.menuRect = m_menu->rect();
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.font = font();
        item.text = text();
        item.icon = icon();
        const QList<QAction *> siblings = m_menu->actions();
        // The columns for check marks and icons depend on the whole menu, so the text lines up
        // even if this action has neither. With small icons of 16 pixels, the icon column is 20
        // wide.
        item.menuHasCheckableItems = std::any_of(siblings.begin(), siblings.end(), std::mem_fn(&QAction::isCheckable));
        const bool hasIcons = !icon().isNull() || std::any_of(siblings.begin(), siblings.end(), [](QAction *action) {
            return !action->icon().isNull();
        });
        item.maxIconWidth = hasIcons ? style()->pixelMetric(QStyle::PM_SmallIconSize) + 4 : 0;
        return item;
    }

    // Runs from the constructor and on each change of the action, so the action is alive here and
    // needs no check.
    void followAction()
    {
        setText(m_action->text());
        setIcon(m_action->icon());
        setEnabled(m_action->isEnabled());
        // A part already shown for a visible action is left alone; one whose action was hidden
        // comes back when the action does.
        if (!m_action->isVisible() || isHidden())
            setVisible(m_action->isVisible());
    }

    // Beside the row, on its left where the screen has no room on its right, rather than over the row.
    QPoint subMenuPosition(QMenu *subMenu) const
    {
        const QWidget *row = parentWidget();
        const QPoint right = row->mapToGlobal(row->rect().topRight());
        const QScreen *screen = QGuiApplication::screenAt(right);
        if (!screen)
            return right;
        // The menu may not have been shown yet, and its size hint depends on the style it is
        // polished with.
        subMenu->ensurePolished();
        const int width = subMenu->sizeHint().width();
        const QRect area = screen->availableGeometry();
        const int left = row->mapToGlobal(QPoint()).x() - width;
        // On a screen from 0 to 999, a row from 700 to 899 and a menu 150 wide would end at 1048,
        // so the menu opens at 700 - 150 = 550. If the left side has no room either, it stays on
        // the right.
        return right.x() + width - 1 > area.right() && left >= area.left() ? QPoint(left, right.y()) : right;
    }

    void activate()
    {
        // Closing the popups below can run code that deletes the action or this button, so the
        // rest of the method relies on a local guarded pointer and not on the member.
        const QPointer<QAction> action = m_action;
        if (!action)
            return;
        if (QMenu *subMenu = action->menu()) {
            // A click that follows an opening by hover finds the menu already open and leaves it
            // so.
            if (!subMenu->isVisible())
                subMenu->popup(subMenuPosition(subMenu));
            return;
        }
        // Each pass closes the topmost popup, so nested menus go one by one before the action
        // runs. A popup that refuses to close ends the loop, which would otherwise never finish.
        while (QWidget *popup = QApplication::activePopupWidget()) {
            if (!popup->close())
                break;
        }
        if (action)
            action->trigger();
    }

    QPointer<QAction> m_action;
    QMenu *m_menu;
    bool m_isMain;
    bool m_subMenuOnHover;
    bool m_selected = false;
};

// The menu gives this widget the focus when the arrow keys reach its row.
class SplitRow : public QWidget, public IZAccessiblePress, public IZAccessibleMenu
{
public:
    using QWidget::QWidget;

    // The main part comes first and the others follow in display order; select() and the arrow
    // keys count on these positions. The buttons belong to the row as its children, not to this
    // list.
    QList<ActionButton *> buttons;

    // Selects one part and clears all others; -1 clears every one, and the row is then spoken as
    // its main part.
    void select(int index)
    {
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setSelected(i == index);
        // The row holds the focus for all its parts: it is spoken as the part that Enter would choose.
        if (const ActionButton *part = buttons.value(qMax(index, 0)))
            dozovov::setSpokenName(this, withoutMnemonic(part->spokenName()));
    }

    // A screen reader presses the part that the row is spoken as.
    bool canAccessiblePress() const override
    {
        const ActionButton *part = spokenPart();
        return part && part->isEnabled();
    }

    void accessiblePress() override
    {
        if (ActionButton *part = spokenPart())
            part->click();
    }

    // A part that opens a menu of its own, as an arrow beside the main part, opens it.
    bool canAccessibleShowMenu() const override { return menuPart(); }

    void accessibleShowMenu() override
    {
        if (ActionButton *part = menuPart()) {
            // Selecting first makes the row's spoken name match the opened part, and the arrow
            // keys go on from there.
            select(int(buttons.indexOf(part)));
            part->click();
        }
    }

protected:
    // Focus that arrives while the pointer is over the row selects nothing, so only the part under
    // the pointer is highlighted; otherwise the main part is selected.
    void focusInEvent(QFocusEvent *) override { select(underMouse() ? -1 : 0); }
    void focusOutEvent(QFocusEvent *) override { select(-1); }

    void keyPressEvent(QKeyEvent *event) override
    {
        const auto selected = std::find_if(buttons.cbegin(), buttons.cend(), std::mem_fn(&ActionButton::isSelected));
        const int index = selected == buttons.cend() ? -1 : int(selected - buttons.cbegin());
        const int key = event->key();
        const int forwardKey = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
        // The selection stops at both ends: with three parts, going forward from 2 stays at 2, and
        // from no selection (-1) either arrow leads to 0.
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            select(qBound(0, index + (key == forwardKey ? 1 : -1), buttons.size() - 1));
        else if (key != Qt::Key_Return && key != Qt::Key_Enter)
            event->ignore();
        else if (index >= 0)
            buttons[index]->click();
    }

private:
    // The first enabled part in row order whose action has a menu, or null if there is none.
    ActionButton *menuPart() const
    {
        const auto part = std::find_if(buttons.cbegin(), buttons.cend(), std::mem_fn(&ActionButton::opensSubMenu));
        return part == buttons.cend() ? nullptr : *part;
    }

    // The part chosen with the keys, or else the main one.
    ActionButton *spokenPart() const
    {
        const auto selected = std::find_if(buttons.cbegin(), buttons.cend(), std::mem_fn(&ActionButton::isSelected));
        return selected == buttons.cend() ? buttons.value(0) : *selected;
    }

    static QString withoutMnemonic(QString text)
    {
        // A doubled ampersand stands for a literal one, so it is set aside before the single
        // markers go: "Cut && &Paste" becomes "Cut & Paste".
        const QChar literal(QChar::ObjectReplacementCharacter);
        return text.replace(QLatin1String("&&"), literal).remove(u'&').replace(literal, u'&');
    }
};

} // namespace

ZLiteSplitMenuAction::ZLiteSplitMenuAction(QObject *parent)
    : ZLiteMenuActionBase(parent)
    , m_actionMargins(ZLiteStyle::dpiScaledMargins(8, 4, 8, 4))
{
}

void ZLiteSplitMenuAction::addSplitActions(QAction *mainAction, const QList<QAction *> &splitActions)
{
    // A second call replaces the earlier actions. They are held by guarded pointers and stay the
    // property of their owner.
    m_mainAction = mainAction;
    m_splitActions = QList<QPointer<QAction>>(splitActions.begin(), splitActions.end());
    // This text is copied once; later changes of the main action reach only its button, through
    // followAction().
    if (mainAction)
        setText(mainAction->text());
}

void ZLiteSplitMenuAction::setLayoutMargins(const QMargins &margins)
{
    m_layoutMargins = margins;
}

void ZLiteSplitMenuAction::setActionMargins(const QMargins &margins)
{
    m_actionMargins = margins;
}

void ZLiteSplitMenuAction::setEnableMainBtnMargin(bool enabled)
{
    m_mainButtonMargin = enabled;
}

void ZLiteSplitMenuAction::setEnableSubMenuHoverShow(bool enabled)
{
    m_subMenuOnHover = enabled;
}

QWidget *ZLiteSplitMenuAction::createWidget(QWidget *parent)
{
    // The parts measure and draw themselves through the menu, so there is no row under another
    // kind of parent or once the main action is gone.
    auto *menu = qobject_cast<QMenu *>(parent);
    if (!menu || !m_mainAction)
        return nullptr;

    auto *row = new SplitRow(menu);
    // The buttons refuse the focus, so the row has to accept it for keys to reach keyPressEvent().
    row->setFocusPolicy(Qt::TabFocus);
    dozovov::setSpokenRole(row, QAccessible::MenuItem);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(m_layoutMargins);
    layout->setSpacing(zlite::scaled(2));

    const auto addButton = [&](QAction *action, bool isMain) {
        auto *button = new ActionButton(action, menu, row, isMain, m_subMenuOnHover);
        button->setContentsMargins(!isMain || m_mainButtonMargin ? m_actionMargins : QMargins());
        layout->addWidget(button);
        row->buttons.append(button);
        // Called last, so that an override finds the button with its layout and margins in place.
        prepareActionBtn(button, isMain);
    };
    addButton(m_mainAction, true);
    for (QAction *action : qAsConst(m_splitActions)) {
        // An action deleted since it was added is skipped along with its separator, so no
        // separator stands without a part.
        if (!action)
            continue;
        layout->addWidget(new ZLiteSperatorWidget(row));
        addButton(action, false);
    }
    // Needs the buttons in place: it gives the row its spoken name before it first gets the focus.
    row->select(-1);
    return row;
}

void ZLiteSplitMenuAction::prepareActionBtn(QWidget *, bool) {}
