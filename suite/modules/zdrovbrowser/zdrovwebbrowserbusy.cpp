#include "zdrovwebbrowserbusy.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

namespace {

// The strip of the loading page's spinner, and how it turns there.
constexpr char Strip[] = "loading_zd";
constexpr int FrameCount = 44;
constexpr int TurnMs = 1500;
constexpr int Side = 48;

} // namespace

ZDrovWebBrowserBusy::ZDrovWebBrowserBusy(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("ZDrovWebBrowserBusy"));
    setFixedSize(ZLiteStyle::dpiScaledSize(Side, Side));
    setAlignment(Qt::AlignCenter);
    m_turn.setInterval(TurnMs / FrameCount);
    connect(&m_turn, &QTimer::timeout, this, &ZDrovWebBrowserBusy::step);
}

void ZDrovWebBrowserBusy::showEvent(QShowEvent *event)
{
    // Cut as it shows, so that it has the colours of the skin that shows it.
    const int side = width();
    const QPixmap strip = ZDrawHelper::bindIconStyleColor(ZDrawHelper::loadIcon(Strip, this), objectName())
                              .pixmap(side * FrameCount, side);
    m_frames.clear();
    for (int i = 0; i < FrameCount && !strip.isNull(); ++i)
        m_frames << strip.copy(strip.width() * i / FrameCount, 0, strip.width() / FrameCount, strip.height());
    m_frame = 0;
    step();
    m_turn.start();
    QLabel::showEvent(event);
}

void ZDrovWebBrowserBusy::hideEvent(QHideEvent *event)
{
    m_turn.stop();
    QLabel::hideEvent(event);
}

void ZDrovWebBrowserBusy::step()
{
    if (m_frames.isEmpty())
        return;
    setPixmap(m_frames[m_frame]);
    m_frame = (m_frame + 1) % m_frames.size();
}
