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
};

bool wasNeverSaved(const ZDrovWorkAreaRecoverItem &tab);

/// What a sub-page records of itself; without a path when it cannot be opened again.
ZDrovWorkAreaRecoverItem recoverItemOf(ZDrovSubPage *subPage);

// The stored form is compact JSON, put together from the texts of the tabs, so that a tab's text can be kept for as
// long as the tab does not change.
QByteArray tabText(const ZDrovWorkAreaRecoverItem &tab);
QByteArray windowText(const QByteArrayList &tabTexts, const QString &currentPath);
QByteArray fileText(const QByteArrayList &windowTexts);
