#pragma once

#include <QHash>
#include <QString>

class ZDrovMainWindow;

/// The statistics of a hover over an entry at the right end of a tab bar, which tell what \a window showed.
QHash<QString, QString> topRightEntranceHoverFields(const ZDrovMainWindow *window);

constexpr char TopRightEntranceHoverEvent[] = "toprightentrance_dbp";
