#pragma once

#include <QObject>

/// Names the set of icons in use. The suite ships one, which takes its colours from the skin.
class ZDrovIconThemeMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString getIconTheme() const { return QStringLiteral("default"); }
    QString getIconThemePath() const { return QStringLiteral(":/icons_svg"); }
};
