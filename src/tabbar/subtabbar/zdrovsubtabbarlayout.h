#pragma once

#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QTimer>

class ZDrovTabAnim;

/// Puts the tabs of a strip in one row, narrows them evenly where room is short, and slides them when one moves.
class ZDrovSubTabBarLayout : public QLayout
{
    Q_OBJECT

public:
    explicit ZDrovSubTabBarLayout(QWidget *parent);
    ~ZDrovSubTabBarLayout() override;

    /// Unlike the toolkit's, this spacing may be negative: fat tabs overlap.
    void setSpacing(int spacing);
    /// An index outside the row appends.
    void insertWidget(int index, QWidget *widget);
    void insertItem(int index, QLayoutItem *item);

    /// Goes by where the items will be when they have stopped sliding. -1 for none.
    int indexAt(const QPoint &pos) const;
    QRect targetGeometry(QLayoutItem *item) const;
    /// The items in between slide; with \a immediate the moved one does not.
    void moveItem(int from, int to, bool immediate);
    void animateItem(QLayoutItem *item, const QRect &rect);
    /// Puts every sliding item at its destination.
    void stopAnimations();

    bool isDelayResizing() const { return m_delayResizing; }
    void setDelayResizing(bool delay);
    /// Gives the item of \a widget this much more width than the row would, and takes it from any other; none with 0.
    /// False when nothing changed.
    bool setWidening(QWidget *widget, int extra);

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    int count() const override { return m_items.size(); }
    QSize sizeHint() const override { return sizes().hint; }
    QSize minimumSize() const override { return sizes().minimum; }
    QSize maximumSize() const override { return sizes().maximum; }
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

signals:
    /// Shortly after the last slide has ended.
    void slideFinished();

private slots:
    void onAnimFinished();
    void onAniamDetectionTimeout();

private:
    struct Sizes
    {
        QSize hint;
        QSize minimum;
        QSize maximum;
    };

    const Sizes &sizes() const;
    Sizes recalculate() const;
    QSize rowSize(QSize (QLayoutItem::*sizeOf)() const) const;
    int itemSpacing() const;
    int wideningOf(QLayoutItem *item) const;
    void dropSlide(QLayoutItem *item);

    QList<QLayoutItem *> m_items;
    QHash<QLayoutItem *, ZDrovTabAnim *> m_animations;
    mutable std::optional<Sizes> m_sizes;
    QTimer m_detectionTimer;
    int m_spacing = 0;
    bool m_delayResizing = false;
    QPointer<QWidget> m_widened;
    int m_widening = 0;
};
