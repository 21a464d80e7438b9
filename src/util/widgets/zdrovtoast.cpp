#include "zdrovtoast.h"

#include "dozovov/theme/zlitestyle.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int StayMs = 1000;
constexpr int DistanceFromTop = 120;

ZLiteToastWidget::MessageType messageTypeOf(int type)
{
    switch (type) {
    case ZDrovToast::Information:
        return ZLiteToastWidget::InformationMessage;
    case ZDrovToast::Success:
        return ZLiteToastWidget::SuccessMessage;
    case ZDrovToast::Error:
        return ZLiteToastWidget::ErrorMessage;
    default:
        return ZLiteToastWidget::PlainMessage;
    }
}

} // namespace

ZDrovToast::ZDrovToast(QWidget *parent, const QString &text, int type, Qt::WindowFlags flags)
    : ZLiteToastWidget(parent, flags)
    , m_text(text)
    , m_type(type)
    , m_anchorOffset(0, ZLiteStyle::scaled(DistanceFromTop))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setShowUpDuration(FadeMs);
    setShowStayDuration(StayMs);
    setShowOffDuration(FadeMs);
}

void ZDrovToast::setWindowOffset(const QPoint &offset)
{
    m_anchorOffset = offset;
}

void ZDrovToast::setWindowEdge(Qt::Alignment edge)
{
    m_edge = edge & Qt::AlignVertical_Mask;
}

void ZDrovToast::adjustAndMove()
{
    adjustDefaultContentSize();
    adjustSize();
    moveWithAnchor();
}

void ZDrovToast::moveToCursorScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QPoint cursor = QCursor::pos();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [cursor](const QScreen *screen) { return screen->geometry().contains(cursor); });
    move(positionOnScreen((found != screens.end() ? *found : screens.last())->geometry(), size()));
}

QPoint ZDrovToast::positionOnScreen(const QRect &screen, const QSize &size)
{
    // The height is measured from the screen's own top edge: from 0, a screen stacked below another would
    // put the toast on the screen above the pointer.
    int x = (screen.width() - size.width()) / 2;
    if (screen.left() < 0)
        x = (screen.left() - size.width()) / 2;
    else if (screen.left() > 0)
        x = screen.right() - (screen.width() + size.width()) / 2;
    return {x, screen.top() + (screen.height() - size.height()) / 5};
}

void ZDrovToast::init()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // It tells of something beside the window that the user types in, and leaves the keys there.
    setDefaultText(m_text);
    setMessageType(messageTypeOf(m_type));
    ZLiteToastWidget::init();
}

void ZDrovToast::prepareContentAnchor()
{
    presetShowAnchor(relatedWindowWidget(this), Qt::AlignHCenter | m_edge);
    setAnchorOffset(m_anchorOffset);
    ZLiteToastWidget::prepareContentAnchor();
}
