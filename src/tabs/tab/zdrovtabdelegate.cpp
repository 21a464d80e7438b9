#include "zdrovtabdelegate.h"

#include "dozovov/core/inputaids.h"
#include "zdrovtab.h"
#include "zdrovtab_p.h"
#include "zdrovtabdelegateclosebutton.h"

#include <QApplication>
#include <QMovie>

namespace {

constexpr int CloseButtonSide = 16;
constexpr int TouchCloseButtonSide = 24;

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

} // namespace

ZDrovTabDelegate::ZDrovTabDelegate(QWidget *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    if (const auto *tab = qobject_cast<ZDrovTab *>(parent)) {
        m_tabChecked = tab->isChecked();
        connect(tab, &ZDrovTab::tabCheckChanged, this, &ZDrovTabDelegate::onTabCheckChanged);
    }
}

void ZDrovTabDelegate::setMovie(QMovie *movie)
{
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
    return ZDrovTabDelegate::isMovieRunning() ? m_movieFrameIcon : m_defaultIcon;
}

QSize ZDrovTabDelegate::sizeHint(const QString &) const
{
    return tabSize(m_host, tab::ClassicWidth, ZDrovStyle::PM_DrovTabMaxWidth, true);
}

QSize ZDrovTabDelegate::minimumSizeHint(const QString &) const
{
    return tabSize(m_host, tab::ClassicMinimumWidth, ZDrovStyle::PM_DrovTabMinWidth,
                   !ZDrovUtils::isTabBar2024Enabled());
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
    if (std::exchange(m_tabChecked, checked) != checked)
        updateTabStateIcon();
}
