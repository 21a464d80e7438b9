#include "zdrovfixedtabbutton.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/theme/zuiopt.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QtWidgets/private/qwidget_p.h>

namespace {

constexpr int CloseButtonSide = 16;
constexpr int WidthAroundText = 41;
constexpr int WidthOfIcon = 24;
constexpr int FlatMinimumWidth = 38;
/// The page type whose narrowest tab is as narrow as these buttons get.
constexpr int MinimumWidthPageType = 15;

bool isPatchedFatBar()
{
    return ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202308PatchEnabled();
}

QMargins applicationMargins(ZDrovStyle::ZMargnsMetric key)
{
    return ZDrovStyle::marginsMetric(QApplication::style(), key);
}

/// The first \a count characters of \a text as a reader counts them, each whole: a surrogate pair or a letter with its
/// accents is not cut in two. Only the start of the text is looked at, however long it is.
QString leadingCharacters(const QString &text, int count)
{
    if (text.size() <= count)
        return text;
    if (count <= 0)
        return {};
    // A character is seldom longer than a few code units; a run of accents longer than that is cut where it reaches.
    const int window = int(qMin<qint64>(text.size(), qint64(count) * 8 + 64));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), window);
    int characters = 0;
    int end = 0;
    while (characters < count) {
        const int next = finder.toNextBoundary();
        // The window's end is a boundary only where the text ends.
        if (next < 0 || (next == window && window < text.size()))
            break;
        end = next;
        ++characters;
    }
    return text.left(end > 0 ? end : window);
}

int iconOnlyWidth(const QWidget *button, int pageType, bool withBarMargins)
{
    ZDrovStyleTab option;
    option.pageType = pageType;
    const int width = ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabMinWidth, &option, button);
    const QMargins margins = ZDrovStyle::marginsMetric(button->style(), ZDrovStyle::MM_DrovTabBar, &option, button);
    return withBarMargins ? width + margins.left() + margins.right() : width;
}

} // namespace

ZDrovFixedTabButton::ZDrovFixedTabButton(const QString &name, QWidget *parent, SizeType sizeType)
    : ZLiteButton(parent, sizeType)
    , m_name(name)
    , m_extendMargins(ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground))
    , m_opacityMorph(new ZOpacityMorphHelp(this, this))
    , m_closeButton(new ZDrovTabDelegateCloseButton(this, true))
{
    setMouseTracking(true);
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);

    // Layouts place the visible tab, and the margins reach past it.
    const QMargins outward = -m_extendMargins;
    QWidgetPrivate::get(this)->setLayoutItemMargins(outward.left(), outward.top(), outward.right(), outward.bottom());
    setContentsMargins(m_extendMargins);

    m_closeButton->setFixedSize(ZLiteStyle::dpiScaledSize(CloseButtonSide, CloseButtonSide));
    updateCloseButtonGeometry();
    m_closeButton->setVisible(false);
    connect(m_closeButton, &ZDrovTabDelegateCloseButton::btnClicked, this, &ZDrovFixedTabButton::onCloseBtnClicked);
}

void ZDrovFixedTabButton::setIconName(const QString &name)
{
    setIcon(ZDrawHelper::loadIcon(name));
}

void ZDrovFixedTabButton::setIconPixmap(const QPixmap &pixmap)
{
    if (!pixmap.isNull())
        setIcon(pixmap);
}

void ZDrovFixedTabButton::setCloseButtonDisplayable(bool displayable)
{
    m_closeButton->setDisplayable(displayable);
}

void ZDrovFixedTabButton::setCollapsed(bool collapsed)
{
    if (std::exchange(m_collapsed, collapsed) == collapsed)
        return;
    m_closeButton->setDisplayable(!collapsed);
    adjustSize();
    updateGeometry();
    update();
}

QString ZDrovFixedTabButton::settingsKey(const QString &key) const
{
    return QString("zdrovfixedtabbutton/%1/%2").arg(m_name, key);
}

void ZDrovFixedTabButton::setTotalShowCount(int count)
{
    zrt::ZPluginsSettings().setValue(settingsKey("totalShowCount"), count);
}

void ZDrovFixedTabButton::showEvent(QShowEvent *event)
{
    zrt::ZPluginsSettings settings;
    const QString key = settingsKey("showedCount");
    settings.setValue(key, settings.value(key).toInt() + 1);
    ZLiteButton::showEvent(event);
}

void ZDrovFixedTabButton::updateCloseButtonGeometry()
{
    const QRect place = isPatchedFatBar() ? fatCloseButtonRect() : flatCloseButtonRect();
    if (!place.isEmpty())
        m_closeButton->setGeometry(ZRTLHelper::toVisualRect(place, rect()));
}

QRect ZDrovFixedTabButton::fatCloseButtonRect() const
{
    const QRect area =
        rect() - applicationMargins(ZDrovStyle::MM_DrovTabContent) - applicationMargins(ZDrovStyle::MM_DrovTabBar);
    if (area.isEmpty())
        return {};
    QRect place = m_closeButton->rect();
    place.moveCenter(area.center());
    if (!ZDrovUtils::isTabBar2024Enabled() || width() != minimumSizeHint().width())
        place.moveRight(area.right());
    return place;
}

QRect ZDrovFixedTabButton::flatCloseButtonRect() const
{
    const QMargins extend = applicationMargins(ZDrovStyle::MM_DrovTabBackground);
    const int top = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabTopOffset) + extend.top();
    const int right = applicationMargins(ZDrovStyle::MM_DrovTabContent).right() + extend.right();
    QRect area = rect().adjusted(0, top, -right, 0);
    return zuiopt::cutRectRight(area, m_closeButton->size()).adjusted(0, 1, 0, 0);
}

int ZDrovFixedTabButton::textWidth() const
{
    // Layouts ask for the size many times over, and a page may give a promotion tab a title of any length, whose
    // measuring would hold the shell each time.
    if (m_measuredWidth < 0 || m_measuredText != text() || m_measuredFont != font()) {
        m_measuredText = text();
        m_measuredFont = font();
        m_measuredWidth = fontMetrics().horizontalAdvance(m_measuredText);
    }
    return m_measuredWidth;
}

QSize ZDrovFixedTabButton::sizeHint() const
{
    QSize size(int(ZLiteStyle::dpiScaled(WidthAroundText) + textWidth()),
               ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight));
    if (!icon().isNull())
        size.rwidth() += ZLiteStyle::scaled(WidthOfIcon);
    if (ZDrovUtils::usingFatTabBar())
        size = size.grownBy(ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar));
    if (isPatchedFatBar()) {
        const int fatHeight = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabHeight, nullptr, this);
        size.setHeight(qMax(size.height(), fatHeight));
        if (m_collapsed && !icon().isNull())
            size.setWidth(iconOnlyWidth(this, tabType(), !ZDrovUtils::tabBar202310PatchEnabled()));
    }
    return size.grownBy(m_extendMargins);
}

QSize ZDrovFixedTabButton::minimumSizeHint() const
{
    QSize size = ZLiteButton::minimumSizeHint();
    if (ZDrovUtils::isTabBar2024Enabled()) {
        size.setWidth(ZDrovUtils::usingFatTabBar() ? iconOnlyWidth(this, MinimumWidthPageType, false)
                                                   : ZLiteStyle::scaled(FlatMinimumWidth));
    }
    return size;
}

void ZDrovFixedTabButton::initStyleOption(ZDrovStyleTab *option) const
{
    option->initFrom(this);
    option->state.setFlag(QStyle::State_Sunken, m_pressed);
    option->icon = icon();
    // The button shows no more characters than it is pixels wide: the rest of a longer text is not laid out at each
    // paint.
    option->text = leadingCharacters(text(), qMax(width(), 0));
    option->tabOpacity = m_opacityMorph->opacity();
    option->drawShadow = false;
    option->iconOnly = m_collapsed;
    option->pageType = tabType();

    const QMargins margins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar, option, this);
    const int body = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight, option, this);
    const int surplus = qMax(option->rect.height() - (body + margins.top() + margins.bottom()), 0);
    if (ZDrovUtils::isTabBar2024Enabled()) {
        option->closeButtonRect = m_closeButton->geometry();
        option->rect.adjust(0, surplus / 2, 0, -(surplus / 2));
    } else if (isPatchedFatBar()) {
        option->rect.adjust(0, surplus, 0, 0);
    }
}

void ZDrovFixedTabButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    initStyleOption(&option);
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovPlexaFakeTab, &option, &painter, this);
}

bool ZDrovFixedTabButton::event(QEvent *event)
{
    return replacePressInPreview(this, event) || ZLiteButton::event(event);
}

void ZDrovFixedTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressed(true);
}

void ZDrovFixedTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may remove the button.
    const QPointer<ZDrovFixedTabButton> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (self && event->button() == Qt::LeftButton)
        setPressed(false);
}

void ZDrovFixedTabButton::setPressed(bool pressed)
{
    m_pressed = pressed;
    m_opacityMorph->setPressed(pressed);
    emit tabCheckChanged(pressed);
    update();
}

void ZDrovFixedTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    emit tabHoverChanged(true);
}

void ZDrovFixedTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    emit tabHoverChanged(false);
}

void ZDrovFixedTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
    updateCloseButtonGeometry();
}

void ZDrovFixedTabButton::onCloseBtnClicked()
{
    const QPointer<ZDrovFixedTabButton> self = this;
    emit tabClose();
    if (self)
        deleteLater();
}

void ZDrovFixedTabButton::updateForMorphing(const QStringList &names)
{
    if (names.contains(ZDrovTab::tabShowAnimationProperty()) || names.contains(compressMorphName()))
        updateGeometry();
}

void ZDrovFixedTabButton::morphEndEvent(const QString &name, bool)
{
    if (name == compressMorphName())
        updateWidget();
}
