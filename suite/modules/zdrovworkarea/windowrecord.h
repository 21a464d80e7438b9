#pragma once

#include "backup/zdrovworkarearecords.h"

#include <QVector>

class ZDrovMainWindow;

/// The tabs of one window that can be opened again, left to right.
struct WindowRecord
{
    static WindowRecord of(const ZDrovMainWindow *window);
    static WindowRecord fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    QVector<ZDrovWorkAreaRecoverItem> tabs;
    /// Empty when the current tab is none of them.
    QString currentPath;
};

bool wasNeverSaved(const ZDrovWorkAreaRecoverItem &tab);
