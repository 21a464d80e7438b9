#include "fattabpainter.h"

#include "dozovov/theme/zrtlhelper.h"
#include "drawing_p.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/settings/zdrovutils.h"
#include "util/system/filenames.h"

#include <QApplication>

using namespace drawing;

namespace {

/// A tab's cloud or backup mark gives way to its name once the name would keep less than this: the room that a
/// document's tab of the least width gives its name beside its icon. The current tab, which alone shows a plain file's
/// mark, thus shows as much of its name as the tabs beside it.
constexpr int TitleLeastWidth = 58;
/// The icon is gone once the close button covers this share of it.
constexpr double IconFadeShare = 2.0 / 3;

// The mark at the left end of the logo, which is all that a narrow start tab shows.
constexpr int LogoMarkWidth = 16;
constexpr int LogoMarkOffset = 6;
constexpr int LogoClipInset = 5;

/// Drops the extension of a new document's name, but keeps a note that follows it.
QString withoutExtension(const QString &title)
{
    const int dot = title.lastIndexOf('.');
    if (dot < 0)
        return title;
    int note = title.indexOf(' ', dot);
    if (note < 0)
        note = title.indexOf('\t', dot);
    return note < 0 ? title.left(dot) : title.left(dot) + title.mid(note);
}

QIcon::Mode logoMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & QStyle::State_Sunken)
        return QIcon::Selected;
    return state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal;
}

} // namespace

void FatTabPainter::paintRevised()
{
    drawFatTabBackground();
    drawTabFocusFrame(m_painter, m_box, m_themeClass, m_tab, m_style);
    if (m_areas.body.isEmpty())
        return;

    if (isStartTab(m_tab)) {
        if (!m_widget)
            return;
        if (m_style->styleHint(ZDrovStyle::SH_DrovStartTabLogo, m_tab, m_widget))
            return drawLogo();
        m_areas.body = alignedStartPageContentBox(m_style, m_tab, m_areas.body);
        if (m_areas.body.isEmpty())
            return;
    }

    if (ZDrovUtils::isTabBar2024Enabled())
        m_painter->setClipPath(roundedRectPath(m_box, m_tab->borderRadius));
    if (!m_tab->icon.isNull())
        drawFadingIcon();
    if (m_tab->iconOnly)
        return;
    keepTitleOffCloseButton();
    if (!m_tab->stateIcon.isNull() && m_tab->stateIconVisible)
        drawStateIcon();
    if (!m_tab->text.isEmpty() && !m_areas.text.isEmpty())
        drawTitle();
}

void FatTabPainter::drawLogo()
{
    const QRect &body = m_areas.body;
    QRect logo = centeredOn(m_style->sizeMetric(ZDrovStyle::SM_DrovStartTabLogo, m_tab, m_widget), body);
    QRect window = centeredOn({ZLiteStyle::scaled(LogoMarkWidth), logo.height()}, body);
    const int markLeft = int(window.left() - ZLiteStyle::dpiScaled(LogoMarkOffset));

    const bool collapsible = ZDrovUtils::tabBarCommercialCollapsable();
    const bool clipped = collapsible || m_tab->iconOnly;
    if (collapsible) {
        logo.moveLeft(collapsedLogoLeft(logo, markLeft));
        window = centeredOn({int(body.width() - 2 * ZLiteStyle::dpiScaled(LogoClipInset)), logo.height()}, body);
    } else if (clipped) {
        logo.moveLeft(markLeft);
    }

    m_painter->setRenderHint(QPainter::Antialiasing);
    if (clipped)
        m_painter->setClipRect(visual(window));
    if (logo.isValid())
        paintIconInMode(m_painter, visual(logo), m_tab->icon, clipped ? Qt::AlignLeft : Qt::AlignCenter,
                        logoMode(m_tab->state));
}

/// A narrowed start tab keeps its logo where the widest one has it, as long as that is inside the tab.
int FatTabPainter::collapsedLogoLeft(const QRect &logo, int markLeft) const
{
    QRect widest = m_tab->rect;
    widest.setWidth(m_style->pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, m_tab, m_widget));
    widest -= m_style->marginsMetric(ZDrovStyle::MM_DrovTabBar, m_tab, m_widget);
    widest -= m_style->marginsMetric(ZDrovStyle::MM_DrovTabContent, m_tab, m_widget);

    const int restingLeft = widest.isValid() ? centeredOn(logo.size(), widest).left() : logo.left();
    const int leastLeft = qMax(int(m_areas.body.left() - ZLiteStyle::dpiScaled(1)), 0);
    return qMax(leastLeft, qMin(restingLeft, markLeft));
}

void FatTabPainter::drawFadingIcon()
{
    const QRect &icon = m_areas.icon;
    const bool besideCloseButton = ZDrovUtils::isTabBar2024Enabled() && m_tab->closeButtonVisible;
    const int overlap = besideCloseButton && icon.width() > 0 ? icon.right() + 1 - m_tab->closeButtonRect.left() : 0;

    const qreal opacity = m_painter->opacity();
    if (overlap > 0)
        m_painter->setOpacity(opacity * (1 - overlap / (icon.width() * IconFadeShare)));
    drawIcon(icon, m_tab->icon);
    m_painter->setOpacity(opacity);

    if (besideCloseButton && isChecked())
        drawCloseButtonPatch();
}

/// The close button stands on the tab's colour, which fades in over whatever reaches under it.
void FatTabPainter::drawCloseButtonPatch()
{
    const QColor color = fatTabBackgroundColor();
    const QRect patch = centeredOn(m_areas.icon.size(), m_tab->closeButtonRect);
    m_painter->fillRect(visual(patch), color);

    QRect ramp = m_areas.icon;
    ramp.setWidth(qMax(m_areas.body.left() - m_box.left(), 0));
    ramp.moveRight(patch.left() - 1);
    if (!ramp.isValid())
        return;
    ramp = visual(ramp);
    QColor clear = color;
    clear.setAlpha(0);
    QLinearGradient gradient = ZRTLHelper::toVisualLinearGradient(ramp.topLeft(), ramp.topRight());
    gradient.setStops({{0, clear}, {1, color}});
    m_painter->fillRect(ramp, gradient);
}

/// The close button stands at the tab's end, a little inside the area that the insets leave on the 2024 bar, so the
/// name ends a gap before it wherever it stands.
void FatTabPainter::keepTitleOffCloseButton()
{
    const QRect &button = m_tab->closeButtonRect;
    if (showsCloseButton(m_tab) && button.isValid())
        m_areas.text.setRight(qMin(m_areas.text.right(), button.left() - m_gap - 1));
}

void FatTabPainter::drawStateIcon()
{
    // The mark stands a gap from the name, and only where the name keeps room enough to be told from others.
    const QRect rect = stateIconRect(m_areas.text.right());
    if (rect.left() - m_gap - m_areas.text.left() < ZLiteStyle::scaled(TitleLeastWidth))
        return;
    m_areas.text.setRight(rect.left() - m_gap - 1);
    drawIcon(rect, m_tab->stateIcon);
}

void FatTabPainter::drawTitle()
{
    QString title = m_tab->text;
    if (isDocumentPageType(m_tab->pageType) && m_tab->newDocument)
        title = withoutExtension(title);
    const QFont font = stateFont(m_fontClass, m_tab, QApplication::font());

    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (ZDrovUtils::tabBar202310PatchEnabled())
        alignment = ZRTLHelper::toVisualAlignment(alignment);
    else if (isStartTab(m_tab))
        alignment = Qt::AlignCenter;

    // Tabs of one series of documents differ at their names' ends, which a fade would hide on every narrow tab.
    const Qt::TextElideMode elideMode = shortenedTitle(title, font);
    // An ellipsis alone tells nothing; the icon then stands for the tab.
    if (elideMode != Qt::ElideNone && QFontMetrics(font).elidedText(title, elideMode, m_areas.text.width()).size() <= 1)
        return;

    const int leastWidth = m_style->pixelMetric(ZDrovStyle::PM_DrovTabExtraTextMinWidth, m_tab, m_widget);
    if (!m_tab->extraText.isEmpty() && leastWidth > 0 && m_box.width() > leastWidth)
        drawNoteAfter(title, alignment, font);
    drawText(m_areas.text, title, alignment, font, elideMode);
}

/// A document's name that does not fit loses its extension and then its middle, so that it keeps its start and its
/// end; another tab's title keeps its start.
Qt::TextElideMode FatTabPainter::shortenedTitle(QString &title, const QFont &font) const
{
    const QFontMetrics metrics(font);
    const int room = m_areas.text.width();
    if (metrics.horizontalAdvance(title) <= room)
        return Qt::ElideNone;
    if (!isDocumentPageType(m_tab->pageType))
        return Qt::ElideRight;
    title = chopLastSuffix(title);
    if (metrics.horizontalAdvance(title) <= room)
        return Qt::ElideNone;
    return m_tab->pageType == ZDrovPluginWidget::pageUserCenter ? Qt::ElideRight : Qt::ElideMiddle;
}

/// Draws the auto-save note, and shortens the title and its area where the two would not fit.
void FatTabPainter::drawNoteAfter(QString &title, Qt::Alignment alignment, const QFont &font)
{
    QRect &area = m_areas.text;
    const QFontMetrics metrics(font);
    const int noteWidth = metrics.horizontalAdvance(m_tab->extraText);
    const int room = area.width() - noteWidth - m_gap;
    int titleWidth = metrics.horizontalAdvance(title);
    if (titleWidth >= room && room > 0) {
        area.setWidth(room);
        title = metrics.elidedText(title, Qt::ElideRight, room);
        titleWidth = room;
    }
    drawText({area.left() + titleWidth + 1, area.top(), noteWidth, area.height()}, m_tab->extraText, alignment, font);
}
