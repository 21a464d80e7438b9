/*
 * Answers Qt's questions about size, position, icons and hints for widgets, from lengths given at
 * 100 % and scaled for the display. A layout asks sizeFromContents for room, and subElementRect
 * and subControlRect later divide that same room among box, label, text and arrows, so the lengths
 * added in one have to match those taken off in the others. What the style does not decide goes on
 * to the base style through QProxyStyle, while questions about its own metrics mostly go through
 * proxy(), where a derived style can answer first. Palette and icons come from the current theme.
 * polish also gives ordinary windows and dialogs a helper object that keeps their frame hints in
 * step with a fixed size.
 */
#include "zlitestyle.h"

#include "zdrawhelper.h"
#include "zliteui.h"
#include "zthemeloader.h"

#include "os/x11/windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMetaObject>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWindow>

#include <optional>

namespace {

// The level leaves debug messages off, so recordIconName writes nothing until a logging rule
// enables them for this category.
Q_LOGGING_CATEGORY(iconUse, "dozovov.icons", QtInfoMsg)

constexpr int ControlHeight = 30;
constexpr int PushButtonMinWidth = 76;
// Added on both sides: contents 40 wide make 40 + 2 * 14 = 68 at 100 %, which a push button with
// text then widens to its least width of 76.
constexpr int PushButtonPadding = 14;
// sizeFromContents adds this width and fieldPartRect takes it off again for the arrows. The two
// arrows of a spin box share the column, one above the other.
constexpr int ArrowColumnWidth = 20;
constexpr int MenuPadding = 6;
constexpr int ItemViewRowHeight = 26;
// Between a check box's edge and its box or label: its focus ring and a clear pixel inside it.
constexpr int CheckRingRoom = ZDrawHelper::FocusRingWidth + 1;

QSize checkRingRoom()
{
    return ZLiteStyle::dpiScaledSize(CheckRingRoom, CheckRingRoom);
}

/// Metrics that are a plain length at 100 %.
const QHash<int, int> &lengths()
{
    // Holds unscaled lengths, which pixelMetric scales at each query. The style's own metrics have
    // to be here too, as the base style does not know them.
    static const QHash<int, int> table = {
        {QStyle::PM_ButtonIconSize, 16},
        {QStyle::PM_ButtonShiftHorizontal, 0},
        {QStyle::PM_ButtonShiftVertical, 0},
        {QStyle::PM_CheckBoxLabelSpacing, 7},
        {QStyle::PM_ExclusiveIndicatorHeight, 14},
        {QStyle::PM_ExclusiveIndicatorWidth, 14},
        {QStyle::PM_IndicatorHeight, 14},
        {QStyle::PM_IndicatorWidth, 14},
        {QStyle::PM_LayoutBottomMargin, 12},
        {QStyle::PM_LayoutHorizontalSpacing, 8},
        {QStyle::PM_LayoutLeftMargin, 12},
        {QStyle::PM_LayoutRightMargin, 12},
        {QStyle::PM_LayoutTopMargin, 12},
        {QStyle::PM_LayoutVerticalSpacing, 8},
        {QStyle::PM_ListViewIconSize, 16},
        {QStyle::PM_MenuButtonIndicator, 16},
        {QStyle::PM_MenuPanelWidth, 1},
        {QStyle::PM_MessageBoxIconSize, 32},
        {QStyle::PM_RadioButtonLabelSpacing, 7},
        {QStyle::PM_ScrollBarExtent, 8},
        {QStyle::PM_ScrollBarSliderMin, 30},
        {QStyle::PM_SmallIconSize, 16},
        {QStyle::PM_SubMenuOverlap, 0},
        {QStyle::PM_ToolBarIconSize, 16},
        {QStyle::PM_ToolTipLabelFrameWidth, 4},
        {ZLiteStyle::PM_LiteFocusBorderWidth, ZDrawHelper::FocusRingWidth},
        {ZLiteStyle::PM_LiteMenuIconSpacing, 8},
    };
    return table;
}

/// The text and the arrows of a combo or spin box, from left to right.
std::optional<QRect> fieldPartRect(QStyle::ComplexControl control, const QStyleOption *option, QStyle::SubControl part)
{
    // The cast gives null for a combo box, which therefore always has its arrow column.
    const auto *spinBox = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    const bool hasArrows = !spinBox || spinBox->buttonSymbols != QAbstractSpinBox::NoButtons;
    const QRect inner = option->rect.marginsRemoved(ZLiteStyle::dpiScaledMargins(6, 2, 2, 2));
    // At 100 % a box of 100 x 30 leaves an inner part 92 wide and 26 high from x = 6: the field
    // takes 72, and the arrows the last 20 from x = 78. Without arrows the field is the whole
    // inner part.
    const QRect field = inner.adjusted(0, 0, hasArrows ? -ZLiteStyle::scaled(ArrowColumnWidth) : 0, 0);
    const QRect arrows = inner.adjusted(field.width(), 0, 0, 0);

    const bool combo = control == QStyle::CC_ComboBox;
    if (part == (combo ? QStyle::SC_ComboBoxEditField : QStyle::SC_SpinBoxEditField))
        return field;
    if (combo)
        return part == QStyle::SC_ComboBoxArrow ? std::optional(arrows) : std::nullopt;
    // The halves meet without gap or overlap at an odd height as well: of 25 pixels the upper
    // arrow gets 13 and the lower one 12.
    if (part == QStyle::SC_SpinBoxUp)
        return arrows.adjusted(0, 0, 0, -arrows.height() / 2);
    if (part == QStyle::SC_SpinBoxDown)
        return arrows.adjusted(0, (arrows.height() + 1) / 2, 0, 0);
    // No value means that the base style places the part, such as the frame or a combo box's list.
    return std::nullopt;
}

} // namespace

ZLiteStyle::ZLiteStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle ? baseStyle : QStyleFactory::create("Fusion"))
{
}

void ZLiteStyle::recordIconName(const QString &name, const QString &user)
{
    qCDebug(iconUse) << name << "is used by" << user;
}

// QApplication takes ownership of the style, so the object must live on the heap and belong to
// nobody else.
void ZLiteStyle::setStyleToApp()
{
    QApplication::setStyle(this);
}

namespace {

// A window of one size, as a dialog whose layout fixes it, tells the window manager so before it shows: its frame
// offers no resizing and no maximising, and a dialog's, which goes with its owner, no minimising either. A dialog of
// no owner stands in the taskbar on its own and keeps its minimising. A window whose size is freed again, or that
// hides, gives its frame back what it took.
class FixedSizeFrame : public QObject
{
public:
    // A window can be polished more than once, and a second helper would record hints that the
    // first had already changed. The class has no Q_OBJECT, so the search needs the name: the type
    // alone would match any child object. The window owns the helper.
    static void keep(QWidget *window)
    {
        if (!window->findChild<FixedSizeFrame *>(Name, Qt::FindDirectChildrenOnly))
            new FixedSizeFrame(window);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        // Qt sends Show before it maps the native window, so the hints are set by the time the
        // window manager handles it.
        case QEvent::Show:
        case QEvent::Resize:
            follow();
            break;
        // With this object as its context, the queued call is dropped if the window is destroyed
        // first.
        case QEvent::LayoutRequest:
            // The layout fixes or frees the size only once it has handled the request.
            QMetaObject::invokeMethod(
                this, [this] { follow(); }, Qt::QueuedConnection);
            break;
        case QEvent::Hide:
            giveBack();
            break;
        case QEvent::WinIdChange:
            // A new native window holds hints of its own.
            m_taken = false;
            // Takes the hints at once if the window is showing. When the id has become zero,
            // follow does nothing.
            follow();
            break;
        default:
            break;
        }
        // The filter merely watches; the window still handles each event itself.
        return false;
    }

private:
    explicit FixedSizeFrame(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(Name);
        window->installEventFilter(this);
    }

    // The owner may be set on the native window alone, without a parent widget. The handle is null
    // until that window exists.
    bool hasOwner() const
    {
        const QWindow *handle = m_window->windowHandle();
        return m_window->parentWidget() || (handle && handle->transientParent());
    }

    void follow()
    {
        // Unlike winId, internalWinId does not create a native window as a side effect.
        const os::WindowId id = m_window->internalWinId();
        if (!id || m_window->isHidden())
            return;
        // Both directions must be fixed: a window with just a fixed width still has different
        // least and greatest heights. A widget that has since been put inside another is no window
        // any more and gives its hints back.
        const bool fixed = m_window->isWindow() && m_window->minimumSize() == m_window->maximumSize();
        // Taken once until given back. Show and Resize come repeatedly, and a second call would
        // overwrite m_before with the hints already changed here.
        if (fixed && !m_taken) {
            m_before = os::setFixedSizeFrame(id, m_window->windowType() != Qt::Dialog || !hasOwner());
            m_taken = true;
        } else if (!fixed) {
            giveBack();
        }
    }

    // May be called at any time: without hints taken it does nothing, as on a Hide after the size
    // was freed. If the native window is gone, the record is simply dropped.
    void giveBack()
    {
        if (!m_taken)
            return;
        m_taken = false;
        if (const os::WindowId id = m_window->internalWinId())
            os::restoreFrameHints(id, m_before);
    }

    static constexpr char Name[] = "fixedSizeFrame";
    QWidget *m_window;
    // Meaningful only while m_taken is true, and only for the native window it was read from.
    QVector<quint32> m_before;
    bool m_taken = false;
};

} // namespace

void ZLiteStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Menus, tool tips and other pop-ups have window types of their own and get no helper.
    const Qt::WindowType type = widget->windowType();
    if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
        FixedSizeFrame::keep(widget);
    // The hint is asked through proxy(), so a derived style can refuse the shadow border. An item
    // view needs hover tracking on its viewport, which is the widget that paints the rows, or they
    // would not be repainted as the pointer moves over them.
    if (qobject_cast<QMenu *>(widget) && proxy()->styleHint(SH_LiteMenu, nullptr, widget))
        ZDrawHelper::attachMenuShadowBorder(widget);
    else if (const auto *view = qobject_cast<QAbstractItemView *>(widget))
        view->viewport()->setAttribute(Qt::WA_Hover);
}

// Replaces whatever palette is passed in, rather than adjusting it.
void ZLiteStyle::polish(QPalette &palette)
{
    palette = standardPalette();
}

QPalette ZLiteStyle::standardPalette() const
{
    return ZThemeLoader::instance()->palette();
}

QIcon ZLiteStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    static const QHash<int, const char *> names = {
        {SP_ArrowBack, "arrow_left"},
        {SP_ArrowForward, "arrow_right"},
        {SP_BrowserReload, "refresh"},
        {SP_ComputerIcon, "monitor"},
        {SP_DialogCloseButton, "close"},
        {SP_DirClosedIcon, "filetype_folder"},
        {SP_DirHomeIcon, "home"},
        {SP_DirIcon, "filetype_folder"},
        {SP_DirOpenIcon, "filetype_folder"},
        {SP_FileDialogDetailedView, "list"},
        {SP_FileDialogListView, "grid"},
        {SP_FileDialogNewFolder, "folder_add"},
        {SP_FileDialogToParent, "arrow_up"},
        {SP_FileIcon, "filetype_other"},
        {SP_LineEditClearButton, "close"},
        {SP_MessageBoxCritical, "status_error"},
        {SP_MessageBoxInformation, "status_info"},
        {SP_MessageBoxQuestion, "status_question"},
        {SP_MessageBoxWarning, "status_warning"},
    };
    // An icon missing from the table gives a null name and comes from the base style.
    if (const char *name = names.value(icon))
        return ZDrawHelper::loadIcon(name);
    return QProxyStyle::standardIcon(icon, option, widget);
}

// The menu margins are what remains of the padding beside the panel's own border: 6 - 1 = 5 at 100
// %.
int ZLiteStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The items keep their distance from the edge whatever width a derived style gives the panel.
    if (metric == PM_MenuHMargin || metric == PM_MenuVMargin)
        return scaled(MenuPadding) - proxy()->pixelMetric(PM_MenuPanelWidth, option, widget);
    if (const auto length = lengths().constFind(metric); length != lengths().cend())
        return scaled(*length);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QMargins ZLiteStyle::marginsMetric(ZMarginsMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric != MM_MenuItemIcon)
        return {};
    return {scaled(10), 0, proxy()->pixelMetric(PM_LiteMenuIconSpacing, option, widget), 0};
}

int ZLiteStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // Needs the widget itself: without one the answer is no. A menu that never set the property
    // counts as one of this style's.
    if (hint == SH_LiteMenu)
        return qobject_cast<const QMenu *>(widget) && !widget->property(ZLiteUi::Prop_UseLegacyQtStyle).toBool();
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_Menu_SupportsSections:
    case SH_UnderlineShortcut:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize ZLiteStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                   const QWidget *widget) const
{
    const QSize leastControl(0, scaled(ControlHeight));
    // Contents of 40 x 16 become 68 x 24 at 100 %, then 68 x 30 through the least height.
    if (type == CT_LiteButton)
        return (contents + dpiScaledSize(2 * PushButtonPadding, 8)).expandedTo(leastControl);

    switch (type) {
    case CT_PushButton: {
        // A button without text gets the same room all round and no least size, so an icon of 16 x
        // 16 makes it 28 x 28 at 100 %.
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button && button->text.isEmpty())
            return contents + dpiScaledSize(12, 12);
        return sizeFromContents(CT_LiteButton, option, contents, widget).expandedTo({scaled(PushButtonMinWidth), 0});
    }
    case CT_LineEdit:
        // Without a frame it lies inside a control that has the room around it.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); frame && frame->lineWidth == 0)
            return contents;
        return (contents + dpiScaledSize(12, 4)).expandedTo(leastControl);
    case CT_ComboBox:
    case CT_SpinBox:
        // Of the 14, fieldPartRect uses 6 on the left and 2 on the right as margins; the other 6
        // stay with the text field.
        return (contents + dpiScaledSize(14 + ArrowColumnWidth, 0)).expandedTo(leastControl);
    case CT_ItemViewItem:
        return QProxyStyle::sizeFromContents(type, option, contents, widget).expandedTo({0, scaled(ItemViewRowHeight)});
    case CT_CheckBox:
    case CT_RadioButton:
        // Both sides of each direction get the room, which subElementRect takes off again before
        // it places box and label.
        return QProxyStyle::sizeFromContents(type, option, contents, widget) + 2 * checkRingRoom();
    case CT_Menu:
        return contents;
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return menuItemSize(item, contents, widget);
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

QRect ZLiteStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const QSize room = checkRingRoom();
    const QMargins margins(room.width(), room.height(), room.width(), room.height());
    switch (element) {
    // A check box's focus ring goes round its box and its label, in the room that its size leaves round them.
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect:
        if (button) {
            const bool radio = element == SE_RadioButtonFocusRect;
            // This call already takes the ring's room off, so box and label are both measured in
            // the inner rectangle. Their union is then grown by that room and clipped to the
            // button, so the ring stays inside the widget.
            const QRect box = subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
            QStyleOptionButton inner(*button);
            inner.rect = button->rect.marginsRemoved(margins);
            const QRect label = QProxyStyle::subElementRect(element, &inner, widget);
            return (box | label).marginsAdded(margins) & button->rect;
        }
        break;
    // A click on the ring or inside it counts.
    case SE_CheckBoxClickRect:
        return subElementRect(SE_CheckBoxFocusRect, option, widget);
    case SE_RadioButtonClickRect:
        return subElementRect(SE_RadioButtonFocusRect, option, widget);
    case SE_CheckBoxIndicator:
    case SE_CheckBoxContents:
    case SE_RadioButtonIndicator:
    case SE_RadioButtonContents:
        if (button) {
            // The base style lays out a copy of the button that is smaller by the ring's room; the
            // caller's option stays untouched.
            QStyleOptionButton inner(*button);
            inner.rect = button->rect.marginsRemoved(margins);
            return QProxyStyle::subElementRect(element, &inner, widget);
        }
        break;
    default:
        break;
    }
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // Part of the 12 that sizeFromContents adds for a framed editor. One without a frame got no
    // such room and keeps its full width.
    if (element == SE_LineEditContents && frame && frame->lineWidth > 0)
        return rect.marginsRemoved(dpiScaledMargins(5, 0, 5, 0));
    return rect;
}

QRect ZLiteStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control == CC_ScrollBar && bar)
        return scrollBarRect(bar, subControl, widget);
    if (control == CC_ComboBox || control == CC_SpinBox) {
        // fieldPartRect reckons from left to right; visualRect mirrors the result for
        // right-to-left layouts.
        if (const std::optional<QRect> part = fieldPartRect(control, option, subControl))
            return visualRect(option->direction, option->rect, *part);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// A scroll bar has no arrow buttons.
QRect ZLiteStyle::scrollBarRect(const QStyleOptionSlider *bar, SubControl subControl, const QWidget *widget) const
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    // Reckoned in 64 bits, as the difference between two int limits, and its product with a
    // length, can exceed an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // The slider shows the page's share of the whole: with a length of 200, a range of 300 and a
    // page of 100 it is 200 * 100 / 400 = 50. Without a range it fills the bar, which also avoids
    // dividing by zero.
    const int share = range > 0 ? int(qint64(length) * bar->pageStep / (range + bar->pageStep)) : length;
    // The least length keeps the slider easy to grab, but the bar's length wins: on a bar shorter
    // than that the slider fills it and start is 0.
    const int slider = qMin(length, qMax(share, proxy()->pixelMetric(PM_ScrollBarSliderMin, bar, widget)));
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - slider, bar->upsideDown);

    // Turns a stretch along the bar into a rectangle across its full thickness, moved to the bar's
    // own position and mirrored for right-to-left layouts.
    const auto span = [&](int from, int size) {
        const QRect part =
            horizontal ? QRect(from, 0, size, bar->rect.height()) : QRect(0, from, bar->rect.width(), size);
        return visualRect(bar->direction, bar->rect, part.translated(bar->rect.topLeft()));
    };
    switch (subControl) {
    case SC_ScrollBarGroove:
        return bar->rect;
    // The three parts cover the bar without gaps: in the example above, position 150 of 0 to 300
    // gives 0 to 75, 75 to 125 and 125 to 200.
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarSlider:
        return span(start, slider);
    case SC_ScrollBarAddPage:
        return span(start + slider, length - start - slider);
    // The arrow buttons get an empty rectangle, so no click can land on them.
    default:
        return {};
    }
}
