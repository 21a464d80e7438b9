#include "zdrovfaketabbutton.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "plexafaketab.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"

namespace {
constexpr int CloseButtonSide = 16;
} // namespace

ZDrovFakeTabButton::ZDrovFakeTabButton(QWidget *parent, SizeType sizeType)
    : ZLiteButton(parent, sizeType)
{
}

ZDrovFakeTabButton::~ZDrovFakeTabButton() = default;

void ZDrovFakeTabButton::setUpFakeTab(const QIcon &icon)
{
    setMouseTracking(true);
    m_opacityMorph = new ZOpacityMorphHelp(this, this);
    m_extendMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);
    // Layouts place the visible tab, and the margins reach past it.
    setLayoutOverhang(this, m_extendMargins);
    setContentsMargins(m_extendMargins);
    if (!icon.isNull())
        setIcon(icon);

    m_closeButton = new ZDrovTabDelegateCloseButton(this, true);
    m_closeButton->setFixedSize(ZLiteStyle::dpiScaledSize(CloseButtonSide, CloseButtonSide));
    updateCloseButtonGeometry();
    m_closeButton->setVisible(false);
}

void ZDrovFakeTabButton::updateCloseButtonGeometry()
{
    if (m_closeButton) {
        m_closeButton->setGeometry(
            ZRTLHelper::toVisualRect(plexafaketab::normalCloseButtonRect(this, m_closeButton->size()), rect()));
    }
}

void ZDrovFakeTabButton::closeFromMenu()
{
    m_closedByMenu = true;
}

void ZDrovFakeTabButton::noLongerShowFromMenu()
{
    closeFromMenu();
}

void ZDrovFakeTabButton::setPressedLook(bool pressed, bool announce)
{
    m_pressed = pressed;
    if (m_opacityMorph)
        m_opacityMorph->setPressed(pressed);
    if (announce)
        emit tabCheckChanged(pressed);
}

void ZDrovFakeTabButton::updateWidget()
{
    update();
}

void ZDrovFakeTabButton::updateAfterMenuExit()
{
    update();
    if (m_closedByMenu)
        deleteLater();
}

bool ZDrovFakeTabButton::event(QEvent *event)
{
    return replacePressInPreview(this, event) || ZLiteButton::event(event);
}

void ZDrovFakeTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    m_hovered = true;
    emit tabHoverChanged(true);
}

void ZDrovFakeTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    m_hovered = false;
    emit tabHoverChanged(false);
}

void ZDrovFakeTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
    updateCloseButtonGeometry();
}
