#pragma once

#include <QList>

#include <functional>

class IZDrovCollapsable;

// The widgets at the front of a list are the last to collapse and the first to expand. A walk ends at the first widget
// that it cannot change completely, and passes over those that are not enabled: a smaller widget further on would fit,
// but expanding it first would break that order. Within a widget each step is tried in turn. Both return the width
// that changed.

/// Collapses while the width that is freed stays below \a limit.
int collapseFromBack(const QList<IZDrovCollapsable *> &items, int limit);
/// Expands while the width that is taken stays within \a budget. A widget that \a mustStay is not expanded.
int expandFromFront(const QList<IZDrovCollapsable *> &items, int budget,
                    const std::function<bool(const IZDrovCollapsable *)> &mustStay);
