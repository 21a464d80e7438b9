#include "zdlistwidget.h"

#include "zdesignstyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zd {
namespace {

constexpr int Padding = 4;

class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ZDrawHelper::drawBackGround(painter, option.rect, QStringLiteral("ZDListWidgetItem"), &option);
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace

ZDListWidget::ZDListWidget(QWidget *parent)
    : QListWidget(parent)
    , ZLiteThemeSupports(this)
{
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(QMargins() + ZDesignStyle::scaled(Padding));
    setItemDelegate(new RowDelegate(this));
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
}

bool ZDListWidget::event(QEvent *event)
{
    // The paint events of the area around the viewport never reach paintEvent.
    if (event->type() != QEvent::Paint)
        return QListWidget::event(event);
    QPainter painter(this);
    drawThemedPlate(&painter, rect());
    return true;
}

} // namespace zd
