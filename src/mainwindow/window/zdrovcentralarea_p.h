#pragma once

#include "pages/model/zdrovpage.h"
#include "zdrovcentralarea.h"

#include <QHash>
#include <QPointer>

class QStackedLayout;
class ZTabFocusChain;

/// The state of ZDrovCentralArea.
class ZDrovCentralAreaPrivate : public QObject
{
public:
    using WidgetType = ZDrovPluginWidget::WidgetType;

    /// The page property that holds the app id under which a page is the only one of its window.
    static constexpr char AppIdSingletonProperty[] = "appid_singleton";

    explicit ZDrovCentralAreaPrivate(ZDrovCentralArea *area)
        : q(area)
    {
    }

    /// Null when the type's module is missing or makes no page.
    ZDrovPage *createPage(WidgetType type);
    /// Puts a recorded page back into the stack if it has left it. Takes and gives null too.
    ZDrovPage *reuse(ZDrovPage *page);

    void on_currentChanged(int index);
    void on_subpageActived(ZDrovSubPage *subPage);
    void paintHeaderPicture(QPainter *painter) const;

    ZDrovCentralArea *const q;
    QStackedLayout *stack = nullptr;
    QHash<WidgetType, QPointer<ZDrovPage>> typeSingletons;
    /// By scriptPageKey().
    QHash<qint64, QPointer<ZDrovPage>> scriptPages;
    QHash<QString, QPointer<ZDrovPage>> appIdSingletons;
    ZDrovCentralSubPages *subPages = nullptr;
    /// The type of the page that is being made right now.
    WidgetType addingType = ZDrovPluginWidget::invalidWidgetType;
    bool closing = false;
    ZTabFocusChain *focusChain = nullptr;
};
