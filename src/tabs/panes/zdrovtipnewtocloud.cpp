/*
 * Shows a tip under a tab for a few seconds, unless the user has declined it. popup() checks the
 * stored choice, places the window and starts the timer. From then on an application-wide event
 * filter makes the tip follow its tab, and its own move and resize events go through holdPlace().
 * The timer, the links, a leaving pointer and a lost place all end in closeTip(), which also saves
 * the choice not to be prompted again. box() is the visible part inside the shadow margin, and
 * painting and masking both rely on it.
 */
#include "zdrovtipnewtocloud.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/windowshape.h"
#include "headeravatar/prompts/zdrovnewfiletocloudguidedlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/remindertip.h"
#include "zdelayshowwidget.h"
#include "znewtocloudcontentwidget.h"
#include "zrt/settings.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMoveEvent>
#include <QPainter>

namespace {

constexpr int ShadowMargin = 10;
constexpr int BoxWidth = 320;
constexpr int GapBelowTab = 2;
constexpr int ShowTimeMs = 5000;
// Without a compositor the window keeps the pixels that its pane covers at least half.
constexpr int HalfCovered = 128;

/// Each component keeps the user's choice under a key of its own.
const QStringList DeclinedKeys = {
    "halvern/newfiletocloud/notShowPromptPanelAgain_ardo",
    "halvern/newfiletocloud/notShowPromptPanelAgain_slyd",
    "halvern/newfiletocloud/notShowPromptPanelAgain_calq",
};

} // namespace

// initUi() uses both the content widget and the margin, so they are set before it runs.
ZDrovTipNewToCloud::ZDrovTipNewToCloud(QWidget *parent)
    : QWidget(parent)
    , m_content(new ZNewToCloudContentWidget(this))
    , m_margin(ZLiteStyle::scaled(ShadowMargin))
{
    initUi();
    m_hideTimer.setSingleShot(true);
}

void ZDrovTipNewToCloud::initUi()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The user is typing in the document.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    // The blur radius equals the layout margin, which gives the shadow its room, and the zero
    // offset spreads it evenly on all sides.
    shadow->setBlurRadius(m_margin);
    shadow->setColor(QColor(0, 0, 0, 80));
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);

    setFixedWidth(ZLiteStyle::scaled(BoxWidth) + 2 * m_margin);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins() + m_margin);
    layout->addWidget(m_content);

    connect(m_content, &ZNewToCloudContentWidget::openCloudDiskClicked, this,
            &ZDrovTipNewToCloud::onOpenCloudDiskClicked);
    connect(m_content, &ZNewToCloudContentWidget::questionClicked, this, &ZDrovTipNewToCloud::onQuestionClicked);
    connect(&m_hideTimer, &QTimer::timeout, this, &ZDrovTipNewToCloud::onDelayHideTimeOut);
    ZReminderTip::offer(this, [this]() -> QWidget * { return m_tab.data(); });
}

// Showing the tip again for the same tab places it anew and restarts the full time. For another
// tab, the tip is closed first.
void ZDrovTipNewToCloud::popup(ZDrovTab *tab)
{
    if (!needPrompt())
        return;
    if (m_tab != tab) {
        m_tab = tab;
        closeTip();
    }
    // Without a place, the tip would come up wherever the tab last stood.
    if (!ZPopupPlacement::hasPlace(m_tab))
        return closeTip();
    // Qt keeps one entry per filter object, so installing it at every popup does not make events
    // arrive twice.
    qApp->installEventFilter(this);
    // The size must be settled before place(), because updatePosition() reads size().
    adjustSize();
    place();
    m_placement.restartCount();
    show();
    m_hideTimer.start(ShowTimeMs);
}

// Reads the settings once and then answers from m_declined. Every key must hold "1" to silence the
// tip: with two keys at "1" and the third absent, the default "0" makes all_of false and the tip
// still shows.
bool ZDrovTipNewToCloud::needPrompt()
{
    if (!m_declined) {
        const zrt::ZPluginsSettings settings;
        m_declined = std::all_of(DeclinedKeys.begin(), DeclinedKeys.end(),
                                 [&](const QString &key) { return settings.value(key, "0").toString() == "1"; });
    }
    return !*m_declined;
}

// The checkbox is read at every close, so the user's choice counts however the tip goes away, by
// timeout too.
void ZDrovTipNewToCloud::closeTip()
{
    m_hideTimer.stop();
    if (m_content->isDontPromptChecked()) {
        // Updating the cached answer along with the settings lets the next needPrompt() see the
        // choice without reading them again. All keys are written because needPrompt() asks for
        // all of them.
        m_declined = true;
        zrt::ZPluginsSettings settings;
        for (const QString &key : DeclinedKeys)
            settings.setValue(key, "1");
    }
    hide();
}

void ZDrovTipNewToCloud::updatePosition()
{
    if (!m_tab)
        return;
    const QRect tab(m_tab->mapToGlobal(QPoint()), m_tab->size());
    // With a margin of 20 and a tab whose left is 400 and whose top plus height is 80, the window
    // goes to (380, 62) and its box starts at (400, 82). The shadow margin thus overlaps the tab.
    const QPoint below(tab.left() - m_margin, tab.top() + tab.height() - m_margin + GapBelowTab);
    move(ZDelayShowWidget::placeOnScreen(tab, below, size(), m_margin, GapBelowTab));
}

void ZDrovTipNewToCloud::place()
{
    m_placement.place(this, [this] { updatePosition(); });
}

// Runs inside a move or resize event, so the close is queued and happens only after that event has
// been handled.
void ZDrovTipNewToCloud::holdPlace(const QEvent *event)
{
    if (!m_placement.hold(this, event, ZPopupPlacement::hasPlace(m_tab), [this] { updatePosition(); }))
        QMetaObject::invokeMethod(this, &ZDrovTipNewToCloud::closeTip, Qt::QueuedConnection);
}

// For a window of 340 by 140 and a margin of 10, this is a box of 320 by 120 at (10, 10).
QRect ZDrovTipNewToCloud::box() const
{
    return rect() - (QMargins() + m_margin);
}

void ZDrovTipNewToCloud::onDelayHideTimeOut()
{
    // Unlike box(), rect() takes in the shadow margin, so a pointer resting there also keeps the
    // tip open. A pressed mouse button rules this out.
    const bool pointedAt =
        QGuiApplication::mouseButtons() == Qt::NoButton && rect().contains(mapFromGlobal(QCursor::pos()));
    // The tip gets another full period each time, for as long as the pointer or the keys stay with
    // it.
    if (pointedAt || ZReminderTip::hasKeys(this))
        m_hideTimer.start(ShowTimeMs);
    else
        closeTip();
}

void ZDrovTipNewToCloud::onOpenCloudDiskClicked()
{
    // The cast gives null for a page of another type, as a missing tab does. The cloud service is
    // then not asked for, and the click only closes the tip.
    const auto *document = m_tab ? qobject_cast<ZDrovArdoSubPage *>(m_tab->subPage()) : nullptr;
    if (ZDrovCloudSvrProxy *cloud = document && drovApp ? drovApp->cloudService() : nullptr) {
        ZLumoIpcLoginCache login;
        cloud->getUserLoginInfo(&login);
        cloud->openVirtualCloudDisk(login.userID, document->getClouldFileInfo().value("fileId"), document->getDocPath(),
                                    "newToCloudTip", false);
    }
    closeTip();
}

void ZDrovTipNewToCloud::onQuestionClicked()
{
    (new ZDrovNewFileToCloudGuideDlg)->show();
    closeTip();
}

// Being installed on the application, this sees the events of its other objects too, so it first
// drops what does not concern the tip. It returns false throughout, so it never withholds an event
// from its receiver.
bool ZDrovTipNewToCloud::eventFilter(QObject *watched, QEvent *event)
{
    const bool ofTab = m_tab && (watched == m_tab || watched == m_tab->window());
    const bool ofWindow = drovApp && watched == drovApp->currentDrovMainWindow();
    if (!isVisible() || !(ofTab || ofWindow))
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The tab slides into its place, its window is dragged: the tip stays under the tab.
        m_placement.restartCount();
        if (ZPopupPlacement::hasPlace(m_tab))
            place();
        else
            closeTip();
        break;
    // This may be the tab, its window or the current main window: the tip goes when one of them is
    // hidden.
    case QEvent::Hide:
        closeTip();
        break;
    case QEvent::ParentChange:
        // Another window now holds the tab.
        if (watched == m_tab)
            closeTip();
        break;
    default:
        break;
    }
    return false;
}

// Closes at once, without waiting for the timer.
void ZDrovTipNewToCloud::leaveEvent(QEvent *event)
{
    closeTip();
    QWidget::leaveEvent(event);
}

void ZDrovTipNewToCloud::paintEvent(QPaintEvent *)
{
    // resizeEvent() sets a mask only where translucent windows are not supported. The plain fill
    // must come before the themed background, or it would cover it.
    QPainter painter(this);
    // What the smooth corners leave transparent inside the mask would show black.
    if (!mask().isEmpty())
        painter.fillRect(box(), ZDrawHelper::getColorFromTheme(ZNewToCloudContentWidget::PaneThemeClass,
                                                               ZDrawHelper::Prop_Background));
    ZDrawHelper::drawBackGround(&painter, box(), ZNewToCloudContentWidget::PaneThemeClass, nullptr);
    // The shadow's margin lies over the tab's lower edge, and the pointer that rests there rests on the tab.
    m_pointerPlate.follow(this, box());
}

// Clears the placement and pointer state at every hide, so the next popup() does not start with
// that of the last one.
void ZDrovTipNewToCloud::hideEvent(QHideEvent *event)
{
    m_placement.forgetRequests();
    m_pointerPlate.forget();
    QWidget::hideEvent(event);
}

// The tip's own move() calls arrive here as well as moves made from outside, and holdPlace() is
// given both.
void ZDrovTipNewToCloud::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    holdPlace(event);
}

// The mask is cut from box(), which changes with the size, so it is made anew at each resize. The
// effect is set in initUi() and must exist by now, since its pointer is used unchecked.
void ZDrovTipNewToCloud::resizeEvent(QResizeEvent *event)
{
    // Without a compositor the margin would be black, and the shadow effect displaces a masked window.
    const bool translucent = ZLiteStyle::supportsTranslucentWindows();
    graphicsEffect()->setEnabled(translucent);
    if (translucent)
        clearMask();
    else
        zlite::cutToShape(
            this,
            [outline = ZNewToCloudContentWidget::paneOutline(box())](QPainter *painter) {
                painter->fillPath(outline, Qt::black);
            },
            HalfCovered);
    holdPlace(event);
}
