#include "zdrovtabbarscrollwidget.h"

#include "classiclook.h"
#include "dozovov/widgets/zscrollwidgetarrow.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/subtabbar/zdrovsubtabbarbase.h"
#include "util/settings/zdrovutils.h"

#include <QBoxLayout>

namespace {

constexpr int LeastWidthWithTabs = 50;

class ZDrovScrollWidgetPrivateLayout : public QBoxLayout
{
public:
    explicit ZDrovScrollWidgetPrivateLayout(Qt::Orientation orientation)
        : QBoxLayout(orientation == Qt::Horizontal ? LeftToRight : TopToBottom)
    {
    }

    void setGeometry(const QRect &rect) override
    {
        QBoxLayout::setGeometry(rect);
        if (geometryChanged)
            geometryChanged(rect);
    }

    std::function<void(const QRect &)> geometryChanged;
};

} // namespace

ZDrovTabBarScrollWidget::ZDrovTabBarScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent,
                                                 QWidget *content, int margin)
    : ZScrollWidget(orientation, scrollsByWheel, parent, content, new ZDrovScrollWidgetPrivateLayout(orientation),
                    margin)
{
    if (ZDrovUtils::tabBarGeometryUpdateCallbackEnabled())
        static_cast<ZDrovScrollWidgetPrivateLayout *>(layout())->geometryChanged = [this](auto) { placeArrows(); };
}

void ZDrovTabBarScrollWidget::placeArrows()
{
    // An arrow the scroll widget shows counts even before the window is on screen, so that it is already in place
    // when the window appears; one it has hidden keeps its place.
    for (QWidget *arrow : {prevArrowWidget(), nextArrowWidget()}) {
        if (!arrow->isHidden())
            arrow->move(arrow->x(), arrowWidgetOffset().y());
    }
}

QSize ZDrovTabBarScrollWidget::minimumSizeHint() const
{
    const auto *strip = qobject_cast<ZDrovSubTabBarBase *>(contentWidget());
    const int least = strip && strip->visibleTabCount() > 0 ? ZLiteStyle::scaled(LeastWidthWithTabs) : 0;
    return ZScrollWidget::minimumSizeHint().expandedTo({least, 0});
}

void ZDrovTabBarScrollWidget::scrollTo(int position)
{
    if (position < 0 && isFatLayout())
        position -= ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar).right();
    ZScrollWidget::scrollTo(position);
}

void ZDrovTabBarScrollWidget::syncContentSize()
{
    const QSize hint = sizeHint();
    const QSize room = frame()->size();
    ZScrollWidget::syncContentSize();
    if (hint.isValid() && (room.width() < hint.width() || room.height() < hint.height()))
        emit sigSyncContentSize(room, orientation() == Qt::Horizontal);
}
