/*
 * Shows a frameless popup beside an anchor widget that either reports a document as synchronized
 * or offers to turn synchronization on. The constructor reads the roaming mode once and hooks into
 * the main window, the central area and the cloud service. init() then builds the widgets from the
 * stored source, mode and file name, so setFileName() has to be called before it. popup() places
 * and shows the bubble and starts the timer, and the event filter keeps it at the same offset from
 * its anchor. The buttons, the timer, page changes and a login lead to closeBubble(), and closing
 * deletes the object.
 */
#include "zdrovroamsyncbubble.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/zdrovsettings.h"
#include "util/widgets/remindertip.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int DefaultDisplayTimeMs = 8000;
constexpr int FileNameWidth = 210;
constexpr int ButtonWidth = 72;
constexpr int ButtonHeight = 24;
// Used both as the gap between the outer and inner plate and as the pen width of the pointer's
// outline, which keeps the two equally thick.
constexpr int BorderWidth = 1;
constexpr int PointerDepth = 8;
constexpr int OuterInset = 8;
constexpr int PointerWidth = 16;
// Distance from the inner plate's top-left corner to the pointer's base: down the left side here,
// along the top edge for PointerStartTop.
constexpr int PointerStart = 16;
constexpr int PointerStartTop = 25;

constexpr char CloseIcon[] = "symbol_cross_two_zd;symbol_cross_two_warn_zd;symbol_cross_two_warn_zd";
constexpr char LinkFrame[] = "<span style=\" color:#417FF9;\">%1</span>";

// Measures before scaling; init() scales them.
struct BubbleLayout
{
    QSize size;
    QMargins margins;
};

// The side that carries the pointer gets 8 more margin, which is PointerDepth: 36 against 28 at
// the left, 24 against 16 at the top. Both layouts leave the same width inside the margins, 324 -
// 36 - 16 = 272 and 316 - 28 - 16 = 272.
const BubbleLayout &layoutOf(ZDrovRoamSyncBubble::NoticeSource source)
{
    static const BubbleLayout first{{324, 162}, {36, 16, 16, 28}};
    static const BubbleLayout other{{316, 190}, {28, 24, 16, 28}};
    return source == ZDrovRoamSyncBubble::FirstSync ? first : other;
}

// Only colours the text like a link. The span has no href, so a click on it activates nothing.
QString link(const QString &text)
{
    return QString::fromLatin1(LinkFrame).arg(text);
}

} // namespace

// The setting is read on the first call and kept for the life of the process, so a later change
// shows only after a restart. A stored value that is not a number gives 0.
int ZDrovRoamSyncBubble::displayTime()
{
    static const int time = [] {
        ZDrovCommonSettings settings;
        const QVariant value = settings.value("roamSyncBubbleShowTime", DefaultDisplayTimeMs);
        return value.toInt();
    }();
    return time;
}

ZDrovRoamSyncBubble::ZDrovRoamSyncBubble(QWidget *parent, NoticeSource source, QWidget *anchor)
    : ZUiDelayInit<QWidget>(parent)
    , m_source(source)
    , m_anchor(anchor)
{
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this)) {
        connect(window, &ZDrovMainWindow::stackedWidgetChanged, this,
                &ZDrovRoamSyncBubble::onMainWinStackedWidgetChanged);
        // The filter sits on both the window and its central area, because eventFilter() moves the
        // bubble along with either of them.
        window->installEventFilter(this);
        if (ZDrovCentralArea *area = window->centralArea()) {
            connect(area, &ZDrovCentralArea::currentPageChanged, this,
                    &ZDrovRoamSyncBubble::on_centralArea_pageChanged);
            area->installEventFilter(this);
        }
    }
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovRoamSyncBubble::onLoginStatusChanged);
    connect(&m_closeTimer, &QTimer::timeout, this, &ZDrovRoamSyncBubble::onTimeout);
    // Fires once per start; after a timeout under the mouse pointer, leaveEvent() has to start it
    // again.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(displayTime());
    // Kept for the bubble's whole life, so that title, text, button and report agree even if the
    // mode changes meanwhile.
    m_autoRoaming = isAutoRoaming();
    // A notice beside the window that the user types in: it leaves the keys there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ZReminderTip::offer(this);
}

ZDrovRoamSyncBubble::~ZDrovRoamSyncBubble()
{
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this)) {
        window->removeEventFilter(this);
        if (ZDrovCentralArea *area = window->centralArea())
            area->removeEventFilter(this);
    }
}

// Without a cloud service, or with no mode stored, the answer is false and the bubble offers to
// turn synchronization on. Case does not matter, so "Auto" counts too.
bool ZDrovRoamSyncBubble::isAutoRoaming()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return false;
    return cloud->queryLoginInfo("roamingMode").toString().compare("auto", Qt::CaseInsensitive) == 0;
}

// The source is asked first here, whereas bubbleText() asks for the mode first: a FirstSync bubble
// with roaming off reports "guide1" while it shows the offer to turn synchronization on.
QString ZDrovRoamSyncBubble::getBubbleType() const
{
    if (m_source == FirstSync)
        return QStringLiteral("guide1");
    return m_autoRoaming ? QStringLiteral("guide2") : QStringLiteral("guide3");
}

// Only stores the name. The label is filled once, in init(), and does not follow a later call.
void ZDrovRoamSyncBubble::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

// Returns plain text while roaming is off and HTML otherwise; init() picks the label's text format
// by the same flag, and the two have to change together.
QString ZDrovRoamSyncBubble::bubbleText() const
{
    if (!m_autoRoaming)
        return tr("To ensure that the content of cloud files is consistent with that of local files,it is recommended "
                  "that you enable document cloud synchronization.After that, you can access documents and their "
                  "historical versions on any device.");
    if (m_source == FirstSync)
        return "<p>"
               + tr("This document has been synchronized to the cloud,so you don't need to transfer it again.You can "
                    "access the document through here or %1.")
                     .arg(link(tr("CloudDocument/MyDevice")))
               + "</p>";
    // The name is the user's: shortened, escaped and filled in with the links at once, so that neither its markup
    // nor a "%2" in it takes effect.
    const QFont font = ZDrawHelper::getFontFromTheme(metaObject()->className(), "text", this->font());
    // Shortening comes before escaping, since a cut through an escaped name could split an entity
    // such as "&amp;". It is measured in the theme font that init() gives the label.
    const QString name = QFontMetrics(font)
                             .elidedText(m_fileName, Qt::ElideMiddle, qRound(ZLiteStyle::dpiScaled(FileNameWidth)))
                             .toHtmlEscaped();
    return "<p>"
           + tr("The document \"%1\" has been synchronized to the cloud,so you don't need to transfer it again.You "
                "can access the document through %2 or %3.")
                 .arg(name, link(tr("Startpage-RecentList")), link(tr("CloudDocument/MyDevice")))
           + "</p>";
}

void ZDrovRoamSyncBubble::init()
{
    const QString themeClass = metaObject()->className();
    const BubbleLayout &geometry = layoutOf(m_source);
    // As a tool window the bubble is top-level, so move() takes screen coordinates in popup() and
    // eventFilter().
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(ZLiteStyle::dpiScaled(8));
    shadow->setColor(QColor(0, 0, 0, 76));
    shadow->setOffset(0, ZLiteStyle::dpiScaled(4));
    setGraphicsEffect(shadow);
    setFixedSize(ZLiteStyle::dpiScaledSize(geometry.size));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(ZLiteStyle::dpiScaledMargins(geometry.margins));
    outer->setSpacing(0);
    auto *closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 0, 0);
    closeRow->setSpacing(0);
    closeRow->addStretch();
    auto *close = new ZLiteButton(this);
    close->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    close->setIcon(ZDrawHelper::loadIcon(CloseIcon, close));
    close->setAccessibleName(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &ZLiteButton::clicked, this, &ZDrovRoamSyncBubble::onCloseBtnClicked);
    closeRow->addWidget(close, 0, Qt::AlignCenter);
    outer->addLayout(closeRow);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, qRound(ZLiteStyle::dpiScaled(12)), 0);
    content->setSpacing(0);
    auto *title = new QLabel(this);
    title->setObjectName("title");
    title->setFont(ZDrawHelper::getFontFromTheme(themeClass, "title", font()));
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, ZDrawHelper::getColorFromTheme(
                                                    themeClass, "title", titlePalette.color(QPalette::WindowText)));
    title->setPalette(titlePalette);
    // The mode is tested before the source, as in bubbleText(), so that title and text belong to
    // the same case.
    if (!m_autoRoaming)
        title->setText(tr("Cloud document synchronization is not enabled."));
    else if (m_source == FirstSync)
        title->setText(tr("Documents has been synced to cloud"));
    else
        title->setText(tr("Documents can be viewed through the recent list."));
    content->addWidget(title);
    content->addSpacing(qRound(ZLiteStyle::dpiScaled(8)));
    auto *text = new QLabel(this);
    text->setObjectName("text");
    text->setWordWrap(true);
    text->setFont(ZDrawHelper::getFontFromTheme(themeClass, "text", font()));
    QPalette textPalette = text->palette();
    textPalette.setColor(QPalette::WindowText,
                         ZDrawHelper::getColorFromTheme(themeClass, "text", textPalette.color(QPalette::WindowText)));
    text->setPalette(textPalette);
    text->setTextFormat(m_autoRoaming ? Qt::RichText : Qt::PlainText);
    text->setText(bubbleText());
    content->addWidget(text);
    content->addSpacing(qRound(ZLiteStyle::dpiScaled(12)));
    auto *button = new ZDrovRoamingButton(this);
    button->setFixedSize(ZLiteStyle::dpiScaledSize(ButtonWidth, ButtonHeight));
    button->setProperty(ZDrawHelper::ObjectThemeClassName,
                        m_autoRoaming ? "ZDrovRoamingConfirmButton" : "ZDrovRoamingOpenButton");
    button->setText(m_autoRoaming ? tr("OK") : tr("Activate now"));
    connect(button, &ZDrovRoamingButton::clicked, this, &ZDrovRoamSyncBubble::onBtnClick);
    content->addWidget(button, 0, Qt::AlignRight);
    outer->addLayout(content);
}

void ZDrovRoamSyncBubble::sendCollectInfo(RoamSyncCollectInofoType type, const QHash<QString, QString> &info)
{
    if (type == Show)
        dozovov::postEvent("cloud_fileassistant_bubble_show", info);
    else if (type == Click)
        dozovov::postEvent("cloud_fileassistant_bubble_click", info);
}

// The place has to be set before the bubble is shown, because showEvent() takes the offset to the
// anchor from it.
void ZDrovRoamSyncBubble::popup(const QPoint &pos)
{
    sendCollectInfo(Show, {{"content", getBubbleType()}});
    move(pos);
    setVisible(true);
    m_closeTimer.start();
}

// Notes how far the bubble stands from its anchor. With the bubble at (500, 300) and the anchor at
// (450, 280) the offset is (50, 20); once the anchor is at (550, 280), eventFilter() moves the
// bubble to (600, 300).
void ZDrovRoamSyncBubble::showEvent(QShowEvent *event)
{
    if (m_anchor)
        m_followOffset = mapToGlobal(QPoint()) - m_anchor->mapToGlobal(QPoint());
    QWidget::showEvent(event);
}

// Ignores events while the bubble is hidden, when there is nothing to move along. It returns false
// on every path, so the watched widgets still get their events.
bool ZDrovRoamSyncBubble::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!isVisible() || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show))
        return false;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (window && (watched == window || watched == window->centralArea())) {
        const QPoint base = m_anchor ? m_anchor->mapToGlobal(QPoint()) : QPoint();
        move(base + m_followOffset);
    }
    return false;
}

// The common end for the slots here. The timer is stopped first, so that it cannot fire again
// before the object is deleted.
void ZDrovRoamSyncBubble::closeBubble()
{
    m_closeTimer.stop();
    close();
}

// Only the cross and the button report a click; a timeout, a page change or a login closes the
// bubble without one.
void ZDrovRoamSyncBubble::onCloseBtnClicked()
{
    sendCollectInfo(Click, {{"type", getBubbleType()}, {"click", "close"}});
    closeBubble();
}

// The report goes out before the mode is switched and names the offer the user saw: "turnon" if
// roaming was off when the bubble was made, else "know".
void ZDrovRoamSyncBubble::onBtnClick()
{
    sendCollectInfo(Click, {{"type", getBubbleType()}, {"click", m_autoRoaming ? "know" : "turnon"}});
    if (!m_autoRoaming) {
        if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
            cloud->setLocalizedAutoRoamingMode(true);
    }
    closeBubble();
}

// Does nothing while the mouse pointer is over the bubble; the next timeout then comes from
// leaveEvent().
void ZDrovRoamSyncBubble::onTimeout()
{
    if (!m_hovered)
        closeBubble();
}

void ZDrovRoamSyncBubble::enterEvent(QEvent *event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

// Gives the full display time anew, whether or not the timer had already run out. With 8000 ms, a
// pointer that enters after 7 s and leaves after 10 s keeps the bubble open until 18 s.
void ZDrovRoamSyncBubble::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_closeTimer.stop();
    m_closeTimer.start();
    QWidget::leaveEvent(event);
}

// Bubbles of another source stay open when the page changes; a change of the stacked widget closes
// them too.
void ZDrovRoamSyncBubble::on_centralArea_pageChanged(ZDrovPage *)
{
    if (m_source == FirstSync)
        closeBubble();
}

void ZDrovRoamSyncBubble::onMainWinStackedWidgetChanged(QWidget *)
{
    closeBubble();
}

// Closes on a login only; after a logout, or without the service, the bubble stays.
void ZDrovRoamSyncBubble::onLoginStatusChanged()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (cloud && cloud->isLogined())
        closeBubble();
}

void ZDrovRoamSyncBubble::doClose()
{
    closeBubble();
}

// Paints the plate, then the pointer on its left side for FirstSync and on its top edge otherwise.
// For a 324 x 162 FirstSync bubble the outer plate starts at (16, 8) and the inner one at (17, 9),
// so the pointer's base runs from (17, 25) to (17, 41) and its tip is at (9, 33).
void ZDrovRoamSyncBubble::paintEvent(QPaintEvent *)
{
    const QString themeClass = metaObject()->className();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool leftPointer = m_source == FirstSync;
    // Keeps a strip free on all sides for the drop shadow, which could not show outside the
    // widget. The side with the pointer then gives up PointerDepth more.
    QRect outer = rect().adjusted(OuterInset, OuterInset, -OuterInset, -OuterInset);
    if (leftPointer)
        outer.setLeft(outer.left() + PointerDepth);
    else
        outer.setTop(outer.top() + PointerDepth);
    const QRect inner = outer.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    const QColor border =
        ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Border, QColor(183, 191, 208, 51));
    const QColor background = ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Background, Qt::white);
    painter.setPen(Qt::NoPen);
    // The border is a filled plate in the border colour; the smaller background plate painted next
    // leaves just its rim visible.
    painter.fillPath(
        ZDrawHelper::getBoundPath(outer, ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_BorderRadius, 5),
                                  ZDrawHelper::RoundAll),
        border);
    painter.fillPath(
        ZDrawHelper::getBoundPath(inner, ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_BorderRadius, 4),
                                  ZDrawHelper::RoundAll),
        background);

    // Measured from the inner plate, so that the filled triangle covers the rim at its base and
    // opens the plate into the pointer.
    const QPointF origin = inner.topLeft();
    QPointF tip;
    QPointF baseStart;
    QPointF baseEnd;
    if (leftPointer) {
        tip = origin + QPointF(-PointerDepth, PointerStart + PointerWidth / 2.0);
        baseStart = origin + QPointF(0, PointerStart);
        baseEnd = origin + QPointF(0, PointerStart + PointerWidth);
    } else {
        tip = origin + QPointF(PointerStartTop + PointerWidth / 2.0, -PointerDepth);
        baseStart = origin + QPointF(PointerStartTop, 0);
        baseEnd = origin + QPointF(PointerStartTop + PointerWidth, 0);
    }
    QPainterPath triangle;
    triangle.moveTo(baseStart);
    triangle.lineTo(tip);
    triangle.lineTo(baseEnd);
    triangle.closeSubpath();
    painter.fillPath(triangle, background);
    painter.setPen(QPen(border, BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Only the two slanted sides get a line. One along the base would cut the pointer off from the
    // plate.
    painter.drawLine(baseStart, tip);
    painter.drawLine(baseEnd, tip);
}
