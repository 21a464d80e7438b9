#include "zdrovnewtabbutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zrtlhelper.h"
#include "officialdropdownmenu.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "util/settings/log.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtWidgets/private/qabstractbutton_p.h>

namespace {

constexpr char PlainIcon[] = "symbol_cross_zd";
constexpr char ProIcon[] = "ZDrovNewTabButton_pro;ZDrovNewTabButton_pro-hover;ZDrovNewTabButton_pro-down";

constexpr int IconSide = 16;
constexpr int IconSpacing = 5;
constexpr int ArrowPartWidth = 14;
constexpr int SplitWidth = 42;
constexpr int PlainHeight = 30;
constexpr int OfficialHeight = 28;
constexpr int TextFadeMs = 400;

/// A spreadsheet that waits for a range points that out instead.
bool isRefusedForRangeSelection()
{
    return drovApp && drovApp->tipsSelectRngExist(true, drovApp->inAiState());
}

bool acceptSplitClick(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        return !isRefusedForRangeSelection();
    event->ignore();
    return false;
}

} // namespace

ZDrovNewTabButton::ZDrovNewTabButton(QWidget *parent, bool officialMode)
    : ZLiteButton(parent, LargeSize)
    , m_officialMode(officialMode)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    if (!dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::NoFocus);
    setProperty(ZLiteUi::Prop_QtSpyName, "DrovNewTabBtn");
    setSpacing(ZLiteStyle::scaled(IconSpacing));
    setContentsMargins(
        ZRTLHelper::toVisualMargins(ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovNewTabButton)));
    setIconSize(ZLiteStyle::dpiScaledSize(IconSide, IconSide));
    addMorphProperty(TextMorphName, RestsAtOne);

    const bool pdfOnly = zrt::zcmc::support("UseResourcePDFOnly");
    setIcon(ZDrawHelper::loadIcon(zrt::zcmc::support("DrovNewTabButtonPro") && !pdfOnly ? ProIcon : PlainIcon, this));
    setCursor(Qt::PointingHandCursor);
    if (pdfOnly)
        applyThemeClass("ZDrovNewTabButtonStandAlone");
    if (m_officialMode)
        setText(tr("New Document"));
}

void ZDrovNewTabButton::setSplittedStyle(bool split)
{
    if (std::exchange(m_split, split) == split)
        return;
    updateGeometry();
    if (isVisible()) {
        adjustSize();
        update();
    }
}

void ZDrovNewTabButton::showText()
{
    m_textShown = true;
    setAttribute(Qt::WA_UnderMouse, false);
    if (!m_officialMode)
        runMorphForward(TextMorphName, {TextFadeMs, QEasingCurve::OutSine, true});
}

void ZDrovNewTabButton::updateForMorphing(const QStringList &names)
{
    if (!m_officialMode && names.contains(TextMorphName))
        updateGeometry();
}

void ZDrovNewTabButton::updateButtonState(bool down, bool mainPart)
{
    m_hoveredPart = !down ? NoPart : mainPart ? MainPart : ArrowPart;
    if (m_hoveredPart != MainPart)
        setClickingStyle(down);
    m_mainPartHeld = down && mainPart;
    setDown(down);
    update();
}

int ZDrovNewTabButton::newDocMenuScaledMargin()
{
    return ZLiteStyle::scaled(ArrowPartWidth);
}

QRect ZDrovNewTabButton::partRect(Part part, const QRect &whole)
{
    const int arrow = newDocMenuScaledMargin();
    const QRect rect =
        part == ArrowPart ? whole.adjusted(whole.width() - arrow, 0, 0, 0) : whole.adjusted(0, 0, -arrow, 0);
    // Mirrored by hand, because the toolkit's mirroring takes the whole to begin at 0.
    return ZRTLHelper::toVisualRect(rect.translated(-whole.topLeft()), {{}, whole.size()}).translated(whole.topLeft());
}

ZDrovNewTabButton::Part ZDrovNewTabButton::partAt(const QPoint &pos) const
{
    return arrowPartRect().contains(pos) ? ArrowPart : buttonPartRect().contains(pos) ? MainPart : NoPart;
}

ZDrovNewTabButton::Part ZDrovNewTabButton::highlightedPartAt(const QPoint &pos) const
{
    const Part part = partAt(pos);
    if (part == NoPart || !ZDrovCreateFilePanelProxy::isUsingToolStyle())
        return part;
    if (m_mainPartHeld)
        return MainPart;
    return part == ArrowPart ? ArrowPart : NoPart;
}

void ZDrovNewTabButton::postUsageEvent(const QString &action)
{
    if (ZDcInfoCDetail::isFirebasePlatform())
        dozovov::postEvent("ux_newtab", {{"category", "topbar"}, {"action", action}});
}

QSize ZDrovNewTabButton::sizeHint() const
{
    const int base = contentsMargins().left() + contentsMargins().right() + iconSize().width();
    const auto roomFor = [this](const QString &label) { return fontMetrics().horizontalAdvance(label) + spacing(); };
    if (m_officialMode)
        return {base + roomFor(tr("New Document From Template")), ZLiteStyle::scaled(OfficialHeight)};
    if (m_split)
        return {ZLiteStyle::scaled(SplitWidth), ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight)};

    const int textWidth = zrt::zcmc::support("NewTabButtonText") ? int(roomFor(text()) * morphValue(TextMorphName)) : 0;
    return {base + textWidth, ZLiteStyle::scaled(PlainHeight)};
}

bool ZDrovNewTabButton::hitButton(const QPoint &pos) const
{
    return m_split ? partAt(pos) == MainPart : ZLiteButton::hitButton(pos);
}

bool ZDrovNewTabButton::event(QEvent *event)
{
    if (replacePressInPreview(this, event))
        return true;

    const bool isDownKey = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down;
    if (!isDownKey || !dozovov::isAccessibilityKeyboardEnabled())
        return ZLiteButton::event(event);
    // The keys open what the pointer opens by entering the button, which they cannot do.
    if (m_officialMode && canAccessibleShowMenu()) {
        showDropdown();
        return true;
    }
    if (!m_split || isRefusedForRangeSelection())
        return ZLiteButton::event(event);

    openArrowMenu("keyPressed");
    return true;
}

void ZDrovNewTabButton::openArrowMenu(const QString &how)
{
    setPressedMark(false);
    writeLogInfo(QString("arrowSymbolButtonClicked for %1").arg(how), "ZDrovNewTabButton::event");
    const QPointer<ZDrovNewTabButton> self = this;
    emit arrowSymbolButtonClicked();
    if (self)
        setDown(false);
}

// The arrow's menu, or the drop-down that the pointer opens in the official component; a plain button has none.
bool ZDrovNewTabButton::canAccessibleShowMenu() const
{
    if (m_officialMode)
        return m_hoverPaneEnabled && !QApplication::activePopupWidget();
    return m_split && !isRefusedForRangeSelection();
}

void ZDrovNewTabButton::accessibleShowMenu()
{
    if (m_officialMode)
        showDropdown();
    else
        openArrowMenu("accessibility");
}

// The toolkit's own note that a press has begun on the button. It makes none for a press outside hitButton().
void ZDrovNewTabButton::setPressedMark(bool pressed)
{
    static_cast<QAbstractButtonPrivate *>(QWidgetPrivate::get(this))->pressed = pressed;
}

void ZDrovNewTabButton::mousePressEvent(QMouseEvent *event)
{
    if (m_split && !acceptSplitClick(event))
        return;
    const Part part = m_split ? partAt(event->pos()) : NoPart;
    if (part != NoPart) {
        m_hoveredPart = part;
        setDown(true);
        setPressedMark(true);
        repaint();
    }
    // The base would pass a press on the arrow to the bar.
    if (part != ArrowPart)
        ZLiteButton::mousePressEvent(event);
}

void ZDrovNewTabButton::mouseMoveEvent(QMouseEvent *event)
{
    ZLiteButton::mouseMoveEvent(event);
    if (!m_split)
        return;
    const Part part = highlightedPartAt(event->pos());
    if (std::exchange(m_hoveredPart, part) != part)
        update();
}

void ZDrovNewTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_split) {
        ZLiteButton::mouseReleaseEvent(event);
        return;
    }
    if (!acceptSplitClick(event))
        return;

    setPressedMark(false);
    const QPointer<ZDrovNewTabButton> self = this;
    const QString tag = "ZDrovNewTabButton::mouseReleaseEvent";
    if (const QRect arrow = arrowPartRect(); arrow.contains(event->pos())) {
        writeLogInfo(QString("arrowLeft: %1, arrowWidth: %2, arrowHeight: %3, pos.x:%4, pos.y: "
                             "%5....arrowSymbolButtonClicked")
                         .arg(arrow.left())
                         .arg(arrow.width())
                         .arg(arrow.height())
                         .arg(event->x())
                         .arg(event->y()),
                     tag);
        emit arrowSymbolButtonClicked();
    } else {
        writeLogInfo(QString("pos.x:%1, pos.y: %2....buttonClicked").arg(event->x()).arg(event->y()), tag);
        ZLiteButton::mouseReleaseEvent(event);
    }
    if (self && !ZDrovCreateFilePanelProxy::isUsingToolStyle())
        setDown(false);
}

void ZDrovNewTabButton::enterEvent(QEvent *event)
{
    if (!m_officialMode)
        ZLiteButton::enterEvent(event);
    else if (m_hoverPaneEnabled && !QApplication::activePopupWidget())
        showDropdown();
}

void ZDrovNewTabButton::showDropdown()
{
    if (!m_dropdown)
        m_dropdown = new OfficialDropdownMenu(this);
    m_dropdown->setFixedWidth(sizeHint().width());
    // A loop of its own inside the enter event would leave the toolkit believing that the pointer never left.
    m_dropdown->popup(mapToGlobal({0, ZLiteStyle::scaled(1)}));
}

void ZDrovNewTabButton::showEvent(QShowEvent *event)
{
    postUsageEvent("show");
    ZLiteButton::showEvent(event);
}

void ZDrovNewTabButton::resetDeviceDependentResources()
{
    ZLiteButton::resetDeviceDependentResources();
    const char *name = zrt::zcmc::support("DrovNewTabButtonPro") ? ProIcon : PlainIcon;
    ZDrawHelper::removeIcon(name);
    setIcon(ZDrawHelper::loadIcon(name, this));
}
