#pragma once

#include "backup/zdrovworkarearecords.h"

#include <QVector>

class ZDrovMainWindow;
class ZDrovSubPage;

/// The tabs of one window that can be opened again, left to right.
struct WindowRecord
{
    static WindowRecord of(const ZDrovMainWindow *window);
    static WindowRecord fromJson(const QJsonObject &json);

    QVector<ZDrovWorkAreaRecoverItem> tabs;
    /// Empty when the current tab is none of them.
    QString currentPath;
    /// The current tab's place in tabs, which tells it from another tab of the same path; -1 when it is none of them,
    /// or when a record of an earlier version names only its path.
    int currentIndex = -1;
};

bool wasNeverSaved(const ZDrovWorkAreaRecoverItem &tab);

/// What a sub-page records of itself; without a path when it cannot be opened again.
ZDrovWorkAreaRecoverItem recoverItemOf(ZDrovSubPage *subPage);

// The stored form is compact JSON, put together from the texts of the tabs, so that a tab's text can be kept for as
// long as the tab does not change.
QByteArray tabText(const ZDrovWorkAreaRecoverItem &tab);
QByteArray windowText(const QByteArrayList &tabTexts, const QString &currentPath, int currentIndex);
QByteArray fileText(const QByteArrayList &windowTexts);
