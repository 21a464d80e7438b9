/*
 * Lays out and runs a menu row with three choices: a left part that closes the other tabs, and two
 * labels for the tabs to the right and for all. The row itself acts for the left part, while its
 * plain text label carries that part's enabled state, which painting, clicks and keys consult.
 * Being the menu's current item is kept in m_selected, fed by the menu's hovered signal and
 * cleared when the pointer moves to another choice or leaves. Each choice ends in a signal; the
 * row closes no tab itself.
 */
#include "zdrovtabcloseotherwidget.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zseparatorline.h"
#include "style/metrics/zdrovstyle.h"
#include "zdrovclickedlabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace {

// Both values lie in the range that Qt leaves to custom styles, so the answer comes from the
// application's style. setupUi uses them as the row's outer margins.
constexpr auto ItemVMargin = QStyle::PixelMetric(0xF0000026);
constexpr auto ItemHMargin = QStyle::PixelMetric(0xF0000027);

// At 100 %.
constexpr int IconSide = 16;
constexpr QSize ContentsSize(16, 22);
constexpr int GapAfterText = 50;
constexpr QMargins ChoiceMargins(17, 0, 17, 0);
constexpr QMargins SeparatorMargins(3, 7, 3, 7);

QColor itemColor(const QString &property, const QColor &defaultColor = {})
{
    return ZDrawHelper::getColorFromTheme(MenuItemThemeClass, property, defaultColor);
}

} // namespace

// The focus chain starts with the row, and each makeChoice call in setupUi appends its label. The
// order of those calls is therefore the order in which the arrow keys walk.
ZDrovTabCloseOtherWidget::ZDrovTabCloseOtherWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_focusChain{this}
{
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);
    setupUi(text);
    setProperty(ZDrawHelper::ObjectThemeClassName, MenuItemThemeClass);
    if (const auto *menu = qobject_cast<QMenu *>(parent))
        connect(menu, &QMenu::hovered, this, &ZDrovTabCloseOtherWidget::onRelatedMenuHoverActionChanged);
}

void ZDrovTabCloseOtherWidget::setupUi(const QString &text)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, itemColor(ZDrawHelper::Prop_Text));
    // Must follow the line above: setColor without a group sets all groups, and would overwrite
    // the disabled colour.
    colors.setColor(QPalette::Disabled, QPalette::WindowText, itemColor(QStringLiteral("text-disable")));
    setPalette(colors);

    // Keeps the column in which the other items have their icons.
    const QMargins iconMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovLiteCustom15);
    auto *tickLabel = new QLabel(this);
    tickLabel->setFixedWidth(ZLiteStyle::uiFontDpiScaledSize(IconSide, IconSide).grownBy(iconMargins).width());

    m_closeOtherLabel = new QLabel(text, this);
    m_closeOtherLabel->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("DrovTab_closeOtherLabel"));
    m_closeOtherLabel->setAccessibleName(text);
    // A plain QLabel has no signals for leaving or hiding, so the row watches its events.
    m_closeOtherLabel->installEventFilter(this);

    // Kept because leftPartRect measures from it; the second separator, between the two labels, is
    // not needed later.
    m_separator = makeSeparator();
    m_rightLabel = makeChoice(tr("right"), QStringLiteral("DrovTab_closeRightLabel"));
    m_allLabel = makeChoice(tr("all"), QStringLiteral("DrovTab_closeAllLabel"));
    // "right" and "all" are read beside the row's text; each is spoken alone as the focus reaches it.
    dozovov::setSpokenName(this, text);
    dozovov::setSpokenRole(this, QAccessible::MenuItem);
    dozovov::setSpokenName(m_rightLabel, tr("Close tabs to the right"));
    dozovov::setSpokenName(m_allLabel, tr("Close all tabs"));
    connect(m_rightLabel, &ZDrovClickedLabel::clicked, this, &ZDrovTabCloseOtherWidget::closeRightTab);
    connect(m_allLabel, &ZDrovClickedLabel::clicked, this, &ZDrovTabCloseOtherWidget::closeAllTab);

    const int side = style()->pixelMetric(ItemHMargin, nullptr, this);
    const int top = style()->pixelMetric(ItemVMargin, nullptr, this);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(side, top, side, top);
    row->addWidget(tickLabel);
    row->addWidget(m_closeOtherLabel);
    // The stretch takes the spare width of a wide menu, so that "right" and "all" keep their size at the row's end.
    row->addSpacerItem(new QSpacerItem(ZLiteStyle::scaled(GapAfterText), 0, QSizePolicy::MinimumExpanding));
    row->addWidget(m_separator);
    row->addWidget(m_rightLabel);
    row->addWidget(makeSeparator());
    row->addWidget(m_allLabel);
}

QWidget *ZDrovTabCloseOtherWidget::makeSeparator()
{
    auto *separator = new ZLiteSperatorWidget(this, Qt::Vertical);
    separator->setMargin(ZLiteStyle::dpiScaledMargins(SeparatorMargins));
    return separator;
}

ZDrovClickedLabel *ZDrovTabCloseOtherWidget::makeChoice(const QString &text, const QString &spyName)
{
    auto *label = new ZDrovClickedLabel(this);
    label->setText(text);
    label->setProperty(ZLiteUi::Prop_QtSpyName, spyName);
    label->setContentsMargins(ZLiteStyle::dpiScaledMargins(ChoiceMargins));
    connect(label, &ZDrovClickedLabel::hoverStateChanged, this, &ZDrovTabCloseOtherWidget::onExtendedHoverStateChange);
    m_focusChain.append(label);
    return label;
}

// Leaves the row and "all" enabled. Disabling the row instead would disable its child labels with
// it, and "all" could not be chosen when there are no others to close.
void ZDrovTabCloseOtherWidget::setChoicesEnabled(bool others, bool right)
{
    m_closeOtherLabel->setEnabled(others);
    m_rightLabel->setEnabled(right);
}

QSize ZDrovTabCloseOtherWidget::sizeHint() const
{
    QStyleOptionMenuItem option;
    option.initFrom(this);
    return style()->sizeFromContents(ZDrovStyle::CT_DrovLiteCustom2, &option, ZLiteStyle::dpiScaledSize(ContentsSize),
                                     this);
}

// The area inside the margins up to the first separator. If that separator covers x 180 to 186,
// the part ends at 179; in a mirrored layout it begins at 187. QRect's right edge is inclusive,
// hence the steps by one.
QRect ZDrovTabCloseOtherWidget::leftPartRect() const
{
    QRect part = rect() - layout()->contentsMargins();
    if (isRightToLeft())
        part.setLeft(m_separator->geometry().right() + 1);
    else
        part.setRight(m_separator->geometry().left() - 1);
    return part;
}

// Selection

void ZDrovTabCloseOtherWidget::setSelected(bool selected)
{
    // The exchange stores the new state and yields the old one, so repeated calls with the same
    // value cause no repaint.
    if (std::exchange(m_selected, selected) != selected)
        update();
}

void ZDrovTabCloseOtherWidget::selectedTrigger()
{
    if (isVisible() && m_selected && m_closeOtherLabel->isEnabled())
        emit closeOtherTab();
}

bool ZDrovTabCloseOtherWidget::canTrigger(bool skipCloseOther) const
{
    // The cursor is asked directly, so this also works outside a mouse event. Label geometry is in
    // the row's coordinates, hence the mapping.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const auto isOn = [pointer](const QWidget *label) {
        return label->isEnabled() && label->geometry().contains(pointer);
    };
    return (!skipCloseOther && isOn(m_closeOtherLabel)) || isOn(m_rightLabel) || isOn(m_allLabel);
}

void ZDrovTabCloseOtherWidget::onRelatedMenuHoverActionChanged(QAction *action)
{
    const auto *widgetAction = qobject_cast<QWidgetAction *>(action);
    // Any other action, an ordinary one or null included, deselects the row.
    setSelected(widgetAction && widgetAction->defaultWidget() == this);
}

void ZDrovTabCloseOtherWidget::onExtendedHoverStateChange()
{
    update();
    // With the pointer on an enabled "right" or "all", the left part must stop being the choice,
    // or selectedTrigger would still close the others.
    if (canTrigger(true))
        setSelected(false);
}

bool ZDrovTabCloseOtherWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_closeOtherLabel
        && (type == QEvent::Leave || type == QEvent::Hide || (type == QEvent::EnabledChange && !isEnabled())))
        setSelected(false);
    // The filter just observes; the label still gets its event.
    return QWidget::eventFilter(watched, event);
}

// Pointer and keyboard

void ZDrovTabCloseOtherWidget::enterEvent(QEvent *event)
{
    emit hover();
    update();
    QWidget::enterEvent(event);
}

void ZDrovTabCloseOtherWidget::leaveEvent(QEvent *event)
{
    m_selected = false;
    update();
    QWidget::leaveEvent(event);
}

void ZDrovTabCloseOtherWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The left part reads as disabled when no other tab can close, and then a click on it does nothing.
    if (m_closeOtherLabel->isEnabled() && leftPartRect().contains(event->pos()))
        emit closeOtherTab();
}

// Answers for the left part, since the row itself stays enabled while that part is not available.
bool ZDrovTabCloseOtherWidget::canAccessiblePress() const
{
    return m_closeOtherLabel->isEnabled();
}

void ZDrovTabCloseOtherWidget::accessiblePress()
{
    emit closeOtherTab();
}

void ZDrovTabCloseOtherWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Starts before the first entry, so that the forward step lands on index 0, or on the first
    // later entry that can take the focus.
    m_focusIndex = -1;
    if (dozovov::isAccessibilityKeyboardEnabled())
        focusChild(true);
}

// Moves the focus to the next usable entry, wrapping at both ends. With three entries, forward
// goes from 2 to 0, and backward from 0 to 2, as (3) - 1. Disabled entries and those without a
// focus policy are skipped, and the loop tries each entry at most once, so it ends with the focus
// unmoved if none is usable.
void ZDrovTabCloseOtherWidget::focusChild(bool forward)
{
    const int count = m_focusChain.size();
    for (int attempt = 0; attempt < count; ++attempt) {
        m_focusIndex = forward ? (m_focusIndex + 1) % count : (m_focusIndex > 0 ? m_focusIndex : count) - 1;
        QWidget *candidate = m_focusChain.at(m_focusIndex);
        const QWidget *shown = candidate == this ? m_closeOtherLabel : candidate;
        if (shown->isEnabled() && candidate->focusPolicy() != Qt::NoFocus) {
            // Stepping from a label back to the row runs focusInEvent, which restarts the chain
            // and comes here again for index 0. The row already has the focus then, so the nested
            // call changes nothing more.
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ZDrovTabCloseOtherWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool confirms = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!confirms && key != Qt::Key_Left && key != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Left, Right and Enter stop here even if they lead to no action, so they do not travel on to
    // the parent.
    event->accept();

    const bool accessible = dozovov::isAccessibilityKeyboardEnabled();
    if (!confirms) {
        if (accessible)
            focusChild(key == Qt::Key_Right);
    } else if (auto *label = qobject_cast<ZDrovClickedLabel *>(QApplication::focusWidget()); label && accessible) {
        // A focused label ignores the key and Qt passes it up to the row, which then gives the
        // label's own click.
        emit label->clicked();
    } else if (hasFocus()) {
        selectedTrigger();
    }
}

void ZDrovTabCloseOtherWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), itemColor(ZDrawHelper::Prop_Background, Qt::white));
    // Without a usable left part there is no plate or frame to draw; the labels paint their own.
    if (!m_closeOtherLabel->isEnabled())
        return;

    const QRect area = leftPartRect();
    const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(MenuItemThemeClass, "menuitem-radius", 0));
    QStyleOption option;
    option.initFrom(parentWidget() ? parentWidget() : this);
    // The pointer's place is tested against the area because underMouse() is also true for the row
    // while the pointer is on one of its labels.
    if (area.contains(mapFromGlobal(QCursor::pos()))) {
        drawMenuHoverBackground(&painter, area, radius);
    } else if (m_selected && !underMouse()) {
        // A popup menu never holds the input focus itself, so the frame of a row chosen with the keys does not wait
        // for it; while the pointer is on the row, the pointer's place stands for the choice.
        const int width = style()->pixelMetric(ZLiteStyle::PM_LiteFocusBorderWidth, nullptr, this);
        ZDrawHelper::drawBorder(&painter, area, {}, &option, ZDrawHelper::RoundAll, radius, -1.0, {}, {}, width,
                                itemColor(QStringLiteral("border-focus"), Qt::blue));
    }

    if (dozovov::isAccessibilityKeyboardEnabled()) {
        // Filled anew from the row, as the keyboard focus test needs the state of this widget and
        // not of the parent.
        option.initFrom(this);
        drawKeyboardFocusBorder(&painter, this, option, area);
    }
}
