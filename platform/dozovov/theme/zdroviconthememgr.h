#pragma once

#include "zrt/dirs.h"

#include <QObject>

/// Names the set of document icons in use. The suite ships one set, and has no way to install another.
class ZDrovIconThemeMgr : public QObject
{
public:
    using QObject::QObject;

    QString getIconTheme() const { return QStringLiteral("default"); }
    QString getIconThemePath() const { return zrt::dirs::resources() + "/iconthemes/" + getIconTheme(); }
};
