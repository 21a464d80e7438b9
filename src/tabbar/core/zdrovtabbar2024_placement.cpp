/*
 * Puts widgets into the bar's layouts, moves them between places and takes them out again. The
 * layout recorded for a widget in itemPropertiesMap is what links a bare widget pointer to its
 * place, so insertion and removal both update it. A move either animates inside one layout or is a
 * plain take followed by an insertion. Insertion and full removal end in the same refresh of the
 * separator, scroll area and layout.
 */
#include "zdrovtabbar2024_p.h"

#include "dozovov/widgets/zseparatorline.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovtabslayout.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {

constexpr int HideAnimationMs = 300;

/// Whether the layout has an item at \a index. A negative index is no error; the others are logged for \a caller.
bool checkIndex(const QLayout *box, ZDrovTabBar2024::CurrentLayout layout, int index, const char *caller)
{
    // Lets callers pass on the -1 of a failed lookup without an error in the log.
    if (index < 0)
        return false;
    if (box && index < box->count())
        return true;
    writeShellLog(ZxLoggerLite::Error, caller,
                  box ? QString("`index` out of range: [0, %1).").arg(box->count())
                      : QString("`subLayout(%1)` returns nullptr.").arg(layout));
    return false;
}

/// A change of parent hides a widget, and a layout would show it only from the event loop.
void reparent(QWidget *widget, QWidget *parent)
{
    // A null parent is refused because setParent would turn the widget into a window of its own.
    if (!parent || parent == widget->parentWidget())
        return;
    const bool wasVisible = widget->isVisible();
    widget->setParent(parent);
    if (wasVisible)
        widget->show();
}

} // namespace

// A negative index counts insertion places, not items: with 5 items, -1 gives 5 + 1 - 1 = 5, the
// end, and -2 gives 4, before the last item. Anything beyond either end is clamped.
bool ZDrovTabBar2024Private::insertWidget(int index, QWidget *widget, CurrentLayout layout)
{
    QBoxLayout *box = widget ? subLayout(layout) : nullptr;
    if (!box)
        return false;

    completeRunningMoves();
    registerAsAutoRemoveWidget(widget);
    index = qBound(0, index < 0 ? box->count() + 1 + index : index, box->count());
    const auto *tab = qobject_cast<ZDrovTab *>(widget);
    if (!tab) {
        nonTabWidgets.insert(widget);
        // In the fixed layout a widget that is no tab goes no further than the separator: with the
        // separator at 3, a request for 5 becomes 3.
        if (layout == FixedLayout && fixedLayoutSeparator)
            index = qMin(index, box->indexOf(fixedLayoutSeparator));
    }
    reparent(widget, box->parentWidget());
    itemPropertiesMap[widget].layout = layout;

    // The start page's tab gets a share of the spare space, while everything else inserted here
    // has stretch 0.
    const int stretch = tabSubPageType(tab) == ZDrovPluginWidget::pageStartPage ? 1 : 0;
    // QBoxLayout::insertWidget is not virtual, so a call through the base pointer would bypass the
    // version in ZDrovBoxLayout.
    if (auto *animatedBox = qobject_cast<ZDrovBoxLayout *>(box))
        animatedBox->insertWidget(index, widget, stretch, layoutAlignment());
    else
        box->insertWidget(index, widget, stretch, layoutAlignment());

    updateAfterPlacement();
    return true;
}

bool ZDrovTabBar2024Private::moveWidget(int fromIndex, CurrentLayout fromLayout, int toIndex, CurrentLayout toLayout)
{
    QBoxLayout *source = subLayout(fromLayout);
    const QBoxLayout *target = subLayout(toLayout);
    if (!source || !target)
        return false;
    // Here a negative index names an existing item, unlike in insertWidget: with 5 items, -1
    // becomes 4.
    if (fromIndex < 0)
        fromIndex += source->count();
    if (toIndex < 0)
        toIndex += target->count();
    if (fromIndex < 0 || toIndex < 0 || (source == target && fromIndex == toIndex))
        return false;
    DROV_LOG_INFO(QString("fromIndex: %1, fromLayout: %2, toIndex: %3, toLayout: %4.")
                      .arg(fromIndex)
                      .arg(fromLayout)
                      .arg(toIndex)
                      .arg(toLayout));

    auto *animatedBox = qobject_cast<ZDrovBoxLayout *>(source);
    if (animatedBox && source == target && source->itemAt(fromIndex) && mayAnimate(MoveAnimation)) {
        // Moves that start while the flag is set queue no further reordering of the snapshots.
        if (!(runningAnimations & MoveAnimation)) {
            runningAnimations |= MoveAnimation;
            afterMoveCallbacks.append([this, toLayout] { reorderSnapshotsByLayout(toLayout); });
        }
        animatedBox->moveItem(fromIndex, toIndex, true);
        return true;
    }

    // Taken without animation, since the same widget is inserted again at once.
    QWidget *widget = takeAt(fromIndex, fromLayout, false);
    if (!widget)
        return false;
    const bool placed = insertWidget(toIndex, widget, toLayout);
    // Runs even if the insertion failed, because the source layout has already lost the widget.
    syncTabQueue();
    reorderSnapshotsByLayout(toLayout);
    return placed;
}

bool ZDrovTabBar2024Private::moveWidget(QWidget *widget, int toIndex, CurrentLayout toLayout)
{
    const int fromIndex = indexInLayout(widget);
    // The check stops the -1 of a widget in no layout from being read as the last item.
    return fromIndex >= 0 && moveWidget(fromIndex, layoutOf(widget), toIndex, toLayout);
}

void ZDrovTabBar2024Private::completeRunningMoves()
{
    // Reads the members directly instead of calling subLayout, which would build the tree of
    // layouts.
    for (ZDrovTabsLayout *box : {fixedTabsLayout.data(), flexibleTabsLayout.data()}) {
        if (box)
            box->completeMove();
    }
}

// Takes the widget out but neither deletes it nor drops its registrations, so it can be inserted
// again. Only the layout item is destroyed here.
QWidget *ZDrovTabBar2024Private::takeAt(int index, CurrentLayout layout, bool animate)
{
    QBoxLayout *box = subLayout(layout);
    if (!checkIndex(box, layout, index, Q_FUNC_INFO))
        return nullptr;
    const std::unique_ptr<QLayoutItem> item(box->takeAt(index));
    if (!item) {
        DROV_LOG_ERROR(QString("`layout(%1)->takeAt(%2)` returns nullptr.").arg(toHexString(box)).arg(index));
        return nullptr;
    }

    QWidget *widget = item->widget();
    // The check keeps operator[] from creating an entry for a widget the map does not know, or for
    // null when the item holds no widget.
    if (itemPropertiesMap.contains(widget))
        itemPropertiesMap[widget].layout = NoLayout;

    // An animated removal may end after the private part is gone, hence the guarded pointer.
    const auto finishLayoutRemoval = [self = QPointer(this)] {
        if (!self)
            return;
        self->updateLayout();
        self->scheduleUpdateHiddenItems();
        self->updateFixedLayoutSeparatorVisibility();
    };
    // Only a tab has a show morph to run backwards; any other widget leaves at once.
    if (auto *tab = animate ? qobject_cast<ZDrovTab *>(widget) : nullptr) {
        tab->runMorphBackward(ZDrovTab::tabShowAnimationProperty(),
                              {HideAnimationMs, QEasingCurve::OutCubic, true, finishLayoutRemoval});
    } else {
        finishLayoutRemoval();
    }
    return widget;
}

QWidget *ZDrovTabBar2024Private::widgetAt(int index, CurrentLayout layout)
{
    const QBoxLayout *box = subLayout(layout);
    return checkIndex(box, layout, index, Q_FUNC_INFO) ? box->itemAt(index)->widget() : nullptr;
}

int ZDrovTabBar2024Private::indexInLayout(QWidget *widget)
{
    // A widget that was taken out is recorded under NoLayout, for which subLayout returns null, so
    // the result is -1.
    const QBoxLayout *box = subLayout(layoutOf(widget));
    return box ? box->indexOf(widget) : -1;
}

QWidget *ZDrovTabBar2024Private::removeWidget(int index, CurrentLayout layout)
{
    DROV_LOG_INFO(QString("index: %1, layoutIndex: %2.").arg(index).arg(layout));
    QBoxLayout *box = subLayout(layout);
    if (!checkIndex(box, layout, index, Q_FUNC_INFO))
        return nullptr;
    QWidget *widget = box->itemAt(index)->widget();
    if (!widget) {
        DROV_LOG_ERROR(QString("`%1` is not a widget.").arg(toHexString(widget)));
        return nullptr;
    }

    // From here on the widget identifies the item, not the index, as finishing the moves may shift
    // indexes.
    completeRunningMoves();
    box->removeWidget(widget);
    itemPropertiesMap[widget].layout = NoLayout;
    itemPropertiesMap.releaseItemProperties(widget);
    nonTabWidgets.remove(widget);
    unregisterAutoRemoveWidget(widget);
    updateAfterPlacement();
    return widget;
}

void ZDrovTabBar2024Private::removeWidget(QWidget *widget, RemovePolicy policy)
{
    const QString address = toHexString(widget);
    DROV_LOG_INFO(QString("widget: %1, policy: %2.").arg(address).arg(policy));
    if (!widget)
        return;

    const CurrentLayout layout = layoutOf(widget);
    const int index = indexInLayout(widget);
    if (index < 0) {
        DROV_LOG_WARNING(QString("The widget(%1) is not managed by the internal layout or it was removed before, "
                                 "`layoutOf` returns: %2, `indexOf` returns: %3.")
                             .arg(address)
                             .arg(layout)
                             .arg(index));
    }
    const QWidget *removed = removeWidget(index, layout);
    DROV_LOG_INFO(QString("Remove widget(%1) from { layout=%2, relativeIndex: %3 }, actual removed: %4.")
                      .arg(address)
                      .arg(layout)
                      .arg(index)
                      .arg(toHexString(removed)));
    // A widget found in no layout ends here too, because index -1 yields null above. The policy is
    // therefore applied only to a widget that has really been removed, and one that is not in a
    // layout is never deleted.
    if (removed != widget)
        return;

    switch (policy) {
    case KeepWidget:
        break;
    case HideWidget:
        widget->hide();
        break;
    case DeleteWidget:
        // The caller's pointer dangles after this; deleteLater leaves the widget alive until
        // control returns to the event loop.
        delete widget;
        break;
    case DeleteWidgetLater:
        widget->deleteLater();
        break;
    }
}

void ZDrovTabBar2024Private::updateAfterPlacement()
{
    updateFixedLayoutSeparatorVisibility();
    updateScrollAreaVisibility();
    updateLayout();
    scheduleUpdateHiddenItems();
}

void ZDrovTabBar2024Private::forgetObject(const QObject *object)
{
    const auto queued = std::find(tabQueue.begin(), tabQueue.end(), object);
    if (queued != tabQueue.end()) {
        // The typed pointer comes from the queue, as a dying object can no longer be cast to a
        // tab. It must be read before erase invalidates the iterator.
        openedTabsMap.remove(*queued);
        tabQueue.erase(queued);
    }
    // When the last tab still sliding in dies, the insert animation no longer counts as running.
    if (insertingTabs.remove(object) && insertingTabs.isEmpty())
        runningAnimations.setFlag(InsertAnimation, false);
    tabTable.remove(object);
    itemPropertiesMap.remove(object);
    nonTabWidgets.remove(object);
    popupAnchors.remove(object);
    popupPlacers.remove(object);
}
