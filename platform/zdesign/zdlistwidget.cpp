#include "zdlistwidget.h"

#include "zdesignstyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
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
    // The outline, which rings the list while the keys are on it, lies round the viewport and is drawn anew as the
    // focus comes and goes.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    // The paint events of the area around the viewport never reach paintEvent.
    if (event->type() != QEvent::Paint)
        return QListWidget::event(event);
    QPainter painter(this);
    drawThemedPlate(&painter, rect());
    QStyleOption option;
    option.initFrom(this);
    drawThemedFocusRing(&painter, rect(), option.state);
    return true;
}

} // namespace zd
