#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLayout;
class QWidget;

// The order in which the keyboard reaches the widgets below one owner. An entry that has a chain
// of its own stands for that chain, so chains nest. The chain is a child of its owner.
class ZTabFocusChain : public QObject
{
    Q_OBJECT

public:
    // How the keyboard entered a chain. The values travel to document processes.
    enum NavKeyType {
        NavKeyUp = 0,
        NavKeyDown = 1,
        NavKeyLeft = 2,
        NavKeyRight = 3,
        NavKeyTab = 4,
        NavKeyBacktab = 5,
        NavKeyNextRegion = 6,
        NavKeyPreviousRegion = 7,
    };

    // A cyclic chain leads from its last widget back to its first.
    explicit ZTabFocusChain(QWidget *owner, bool cyclic = false);

    static ZTabFocusChain *of(const QWidget *owner);
    QWidget *owner() const;

    // Null widgets are skipped, and a widget that is added again moves to its new place.
    void load(const QList<QWidget *> &widgets);
    void add(const QList<QWidget *> &widgets);
    void add(QWidget *widget, QWidget *before = nullptr);
    void insertAfter(QWidget *widget, QWidget *after);
    void remove(QWidget *widget);

    // While on, the chain is the layout's widgets in the layout's order.
    void setContainerLayoutCollectMode(bool on, QLayout *layout);
    void rewindFromContainerLayout();

    void setNavigationRegion(const QString &name);
    QString navigationRegion() const;

    // Hands the present order to the toolkit; `force` does so even if it seems unchanged.
    void update(bool force = false);

    QList<QWidget *> focusableWidgetsInChain() const;
    QWidget *firstFocusableWidget() const;
    QWidget *lastFocusableWidget() const;

    // The neighbour of `from` in the chains that hold it, searched no higher than `root`.
    static QWidget *findNextFocusableWidget(QWidget *from, QWidget *root = nullptr);
    static QWidget *findPrevFocusableWidget(QWidget *from, QWidget *root = nullptr);

    static bool isForwardNavKeyType(int type);

    // Brings the chains around `receiver` up to date before the toolkit acts on a Tab key.
    static void handleKeyNavigateEvent(QObject *receiver, QEvent *event);

protected:
    virtual QList<QWidget *> entries() const;

private:
    static QWidget *findNeighbour(QWidget *from, QWidget *root, int step);

    QList<QPointer<QWidget>> m_entries;
    QList<QPointer<QWidget>> m_appliedOrder;
    QPointer<QLayout> m_layout;
    QString m_region;
    bool m_cyclic;
};
