/*
 * Supplies the default sizes, icon, close button and painting of a tab, as virtual methods that a
 * subclass can replace. The sizes come from the style by way of tabSize(). Two signals keep its
 * state current: a new movie frame becomes the icon and is passed on as iconChanged(), and a check
 * change of the parent, if that is a tab, leads to updateTabStateIcon().
 */
#include "zdrovtabdelegate.h"

#include "dozovov/core/inputaids.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovtab.h"
#include "zdrovtab_p.h"
#include "zdrovtabdelegateclosebutton.h"

#include <QApplication>
#include <QMovie>

namespace {

constexpr int CloseButtonSide = 16;
constexpr int TouchCloseButtonSide = 24;

// The classic width counts only without the fat bar, the fat metric only with it. On the fat bar a
// metric of 200 with side margins of 8 each gives 216, or 200 without them; the top and bottom
// margins are added either way.
QSize tabSize(const QWidget *host, int classicWidth, ZDrovStyle::ZPixelMetric fatWidth, bool withSideMargins)
{
    QStyle *style = host ? host->style() : QApplication::style();
    const int height = ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabBodyHeight);
    if (!ZDrovUtils::usingFatTabBar())
        return {ZLiteStyle::scaled(classicWidth), height};

    QMargins margins = ZDrovStyle::marginsMetric(style, ZDrovStyle::MM_DrovTabBar);
    if (!withSideMargins)
        margins = {0, margins.top(), 0, margins.bottom()};
    return QSize(ZDrovStyle::pixelMetric(style, fatWidth, nullptr, host), height).grownBy(margins);
}

// Asked with the kind of page, the style tells whether a tab of the classic bar may shrink: unless the bar collapses,
// none does, and the bar scrolls instead.
bool mayShrinkOnClassicBar(const QWidget *host, const ZDrovTab *tab)
{
    const ZDrovSubPage *shown = tab ? tab->subPage() : nullptr;
    ZDrovStyleTab option;
    option.pageType = shown ? shown->pageType() : ZDrovPluginWidget::invalidWidgetType;
    QStyle *style = host ? host->style() : QApplication::style();
    return ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabMinWidth, &option, host)
           < ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabMaxWidth, &option, host);
}

} // namespace

ZDrovTabDelegate::ZDrovTabDelegate(QWidget *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    if (const auto *tab = qobject_cast<ZDrovTab *>(parent)) {
        // The signal tells only of later changes, so the present state is read here.
        // updateTabStateIcon() is not called for it.
        m_tabChecked = tab->isChecked();
        connect(tab, &ZDrovTab::tabCheckChanged, this, &ZDrovTabDelegate::onTabCheckChanged);
    }
}

void ZDrovTabDelegate::setMovie(QMovie *movie)
{
    // Frames of the earlier movie would otherwise go on replacing the icon.
    if (m_movie)
        m_movie->disconnect(this);
    m_movie = movie;
    if (movie)
        connect(movie, &QMovie::updated, this, &ZDrovTabDelegate::onMovieUpdated);
}

QAbstractButton *ZDrovTabDelegate::createCloseButton(QWidget *parent) const
{
    auto *button = new ZDrovTabDelegateCloseButton(parent, true);
    const int side = ZLiteStyle::scaled(dozovov::isTouchSupportEnabled() ? TouchCloseButtonSide : CloseButtonSide);
    button->setFixedSize(side, side);
    return button;
}

QIcon ZDrovTabDelegate::getIcon(const QString &)
{
    // The qualified call passes by any override of isMovieRunning(), so the frame icon is used
    // only while this class's own movie runs.
    return ZDrovTabDelegate::isMovieRunning() ? m_movieFrameIcon : m_defaultIcon;
}

QSize ZDrovTabDelegate::sizeHint(const QString &) const
{
    return tabSize(m_host, tab::ClassicWidth, ZDrovStyle::PM_DrovTabMaxWidth, true);
}

QSize ZDrovTabDelegate::minimumSizeHint(const QString &text) const
{
    // Where the tab may not shrink, its least size is the full hint, including that of a subclass,
    // since sizeHint() is virtual.
    const bool bar2024 = ZDrovUtils::isTabBar2024Enabled();
    // Asked without a tab, the style answers for a classic bar that collapses.
    if (!bar2024 && ZDrovUtils::usingFatTabBar() && !mayShrinkOnClassicBar(m_host, qobject_cast<ZDrovTab *>(parent())))
        return sizeHint(text);
    return tabSize(m_host, tab::ClassicMinimumWidth, ZDrovStyle::PM_DrovTabMinWidth, !bar2024);
}

void ZDrovTabDelegate::paint(QPainter *painter, ZDrovStyleTab *option, QWidget *widget)
{
    widget->style()->drawControl(ZDrovStyle::CE_DrovTab, option, painter, widget);
}

bool ZDrovTabDelegate::isMovieRunning() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void ZDrovTabDelegate::startMovie()
{
    if (m_movie)
        m_movie->start();
}

void ZDrovTabDelegate::stopMovie()
{
    if (m_movie)
        m_movie->stop();
}

void ZDrovTabDelegate::onMovieUpdated(const QRect &)
{
    if (!m_movie)
        return;
    m_movieFrameIcon = QIcon(m_movie->currentPixmap());
    emit iconChanged();
}

void ZDrovTabDelegate::onTabCheckChanged(bool checked)
{
    // The new state is stored before the call, so an override that asks isTabChecked() already
    // gets it; a repeated state is ignored.
    if (std::exchange(m_tabChecked, checked) != checked)
        updateTabStateIcon();
}
