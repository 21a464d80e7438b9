/*
 * Shows a themed pop-up below a tab and leaves its content to derived kinds. setUpFrame() fixes
 * the margin and width that placing, pointer tests and painting share. showForTab() goes through
 * anchorAt(), which lets go of the former tab, and then starts the delayed show. The tab is held
 * by a QPointer, so a destroyed tab reads as null and the code that uses it checks for that first.
 */
#include "zdrovtabstatuspane.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/remindertip.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr char TipDataProperty[] = "tempProperty";
constexpr int ShadowAlpha = 80;
constexpr auto PopupFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

} // namespace

ZDrovTabStatusPane::ZDrovTabStatusPane(QWidget *parent)
    : ZDelayShowWidget(parent)
{
    m_afterSaveHideTimer.setSingleShot(true);
    connect(&m_afterSaveHideTimer, &QTimer::timeout, this, &ZDrovTabStatusPane::onAfterSaveHideTimer);
    // Its links and buttons follow its tab in the order of Tab. The tab's description tells what it says.
    ZReminderTip::offer(
        this, [this]() -> QWidget * { return m_tab.data(); }, true);
}

// Until this runs m_margin is 0. The margin is set first because the popup styling and the width
// both use it: a scaled width of 300 with a margin of 10 gives a window 320 wide.
void ZDrovTabStatusPane::setUpFrame(int width)
{
    m_margin = ZLiteStyle::scaled(ShadowMargin);
    ZLiteStyle::stylizePopup(this, style(), true, m_margin, ShadowAlpha, int(PopupFlags), {});
    setFixedWidth(ZLiteStyle::scaled(width) + 2 * m_margin);
}

ZDrovTab *ZDrovTabStatusPane::tab() const
{
    return m_tab;
}

void ZDrovTabStatusPane::anchorAt(ZDrovTab *tab)
{
    if (m_tab == tab)
        return;
    // The order matters here: m_tab must still name the old tab for the disconnect, and for
    // hideEvent(), which hide() triggers and which clears the property on m_tab.
    if (m_tab)
        disconnect(m_tab, &ZDrovTab::tabWannaHideForClose, this, &ZDrovTabStatusPane::onTabWannaHideForClose);
    hide();
    m_tab = tab;
    watchAnchor(tab);
}

void ZDrovTabStatusPane::showForTab(ZDrovTab *tab)
{
    anchorAt(tab);
    // anchorAt() returns early for the same tab and keeps its connection. Without the unique flag,
    // each repeated show would add one more call of the slot per signal.
    if (tab)
        connect(tab, &ZDrovTab::tabWannaHideForClose, this, &ZDrovTabStatusPane::onTabWannaHideForClose,
                Qt::UniqueConnection);
    delayShow();
}

void ZDrovTabStatusPane::updatePosition()
{
    if (!m_tab)
        return;
    const QRect tab(m_tab->mapToGlobal(QPoint()), m_tab->size());
    // With a margin of 10, a tab at left 100, top 50 and height 30 puts the window at (90, 72).
    // The painted box then starts at (100, 82), flush with the tab's left edge and 2 pixels below
    // it.
    const QPoint below(tab.left() - m_margin, tab.top() + tab.height() - m_margin + GapBelowTab);
    move(placeOnScreen(tab, below, size(), m_margin, GapBelowTab));
}

bool ZDrovTabStatusPane::isCursorOver()
{
    // While a mouse button is down the pointer does not count as over the pane, wherever it is.
    if (QApplication::mouseButtons() != Qt::NoButton)
        return false;
    return isCursorOnBox();
}

/// The shadow band around the box overlaps the tab's lower edge; a pointer there rests on the tab, not on the pane.
bool ZDrovTabStatusPane::isCursorOnBox() const
{
    const QRect box(mapToGlobal(QPoint(m_margin, m_margin)), size() - 2 * QSize(m_margin, m_margin));
    return box.contains(QCursor::pos());
}

void ZDrovTabStatusPane::leaveEvent(QEvent *event)
{
    delayHide();
    ZDelayShowWidget::leaveEvent(event);
}

void ZDrovTabStatusPane::hideEvent(QHideEvent *event)
{
    // An invalid QVariant removes a dynamic property from the tab instead of storing an empty
    // value.
    if (m_tab)
        m_tab->setProperty(TipDataProperty, QVariant());
    ZDelayShowWidget::hideEvent(event);
}

void ZDrovTabStatusPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The class name comes from the meta-object, so a derived kind with Q_OBJECT is drawn with the
    // theme entry of its own name.
    ZDrawHelper::drawBackGround(&painter, rect().adjusted(m_margin, m_margin, -m_margin, -m_margin),
                                QString::fromLatin1(metaObject()->className()), &option);
}

void ZDrovTabStatusPane::onContentChanged()
{
    // The width is fixed by setUpFrame(), so new content changes only the height.
    updateGeometry();
    adjustSize();
}

void ZDrovTabStatusPane::onTabWannaHideForClose()
{
    // A show still pending would come up where the closed tab was.
    dismiss();
}

void ZDrovTabStatusPane::onAfterSaveHideTimer()
{
    doHide();
}
