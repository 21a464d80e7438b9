#pragma once

#include <QAbstractAnimation>
#include <QBoxLayout>
#include <QVector>

class QVariantAnimation;

/// A box layout that can slide one of its items to another index. The items keep their indexes until the slide ends.
class ZDrovBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    using QBoxLayout::QBoxLayout;

    /// A negative index appends.
    void insertWidget(int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    /// While an item slides, only a new target for that same item is taken.
    void moveItem(int from, int to, bool animated);
    /// Ends a running move at once, so that every item is at its final index.
    void completeMove();

    /// During a slide this completes the move instead and returns null: the index has to be looked up again.
    QLayoutItem *takeAt(int index) override;
    void setGeometry(const QRect &rect) override;

signals:
    void moveAnimationBegin(int from, int to);
    /// Follows a move without animation too.
    void moveAnimationFinished(int from, int to);

protected:
    virtual QLayoutItem *createWidgetItem(QWidget *widget);

private:
    struct Move
    {
        int from = -1;
        int to = -1;
        double progress = 0.0;
        /// The places of the items when the slide began.
        QVector<QRect> geometries;
    };

    bool isSliding() const;
    void ensureMoveAnimation();
    bool isMoveAnimationEnabled() const;
    void onMoveAnimationStateChanged(QAbstractAnimation::State newState);
    void onMoveAnimationValueChanged(const QVariant &value);
    void placeSlidingItems(int from, int to);
    void finishMove();

    Move m_move;
    QVariantAnimation *m_animation = nullptr;
};
