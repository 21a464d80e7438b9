#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QVariant>

#include <array>

/// One tab that a work area can restore.
struct ZDrovWorkAreaRecoverItem
{
    QString fileId() const;
    QString relativeWorkAreaId() const;
    /// What the user may do with the document, "read" when only view it; empty when the tab did not say. A document
    /// brought back from the record opens with it, so that one opened to view does not come back editable.
    QString permission() const;
    QJsonObject toJsonObject(const QString &activeTagId, const QByteArray &preview, const QString &typeName) const;

    /// The identity of the tab's sub-page.
    QString tagId;
    QString name;
    /// A ZDrovPluginWidget::WidgetType.
    int type = -1;
    int index = -1;
    QString suffix;
    QString path;
    QString size;
    QVariantMap extraData;
    bool crashed = false;
    /// Not read by the shell.
    bool pluginFlag = false;
    bool locked = false;
    std::array<int, 2> pluginValues{};
};

/// The work area of one main window. The plug-in fills it; the shell reads the id and the name.
struct ZDrovWorkAreaData
{
    /// Empty when the window belongs to no work area.
    QString workAreaId;
    QString name;
    std::array<QString, 7> pluginTexts;
    std::array<int, 4> pluginValues{0, 0, -1, 0};
    std::array<bool, 3> pluginFlags{};
};

bool operator==(const ZDrovWorkAreaData &left, const ZDrovWorkAreaData &right);
inline bool operator!=(const ZDrovWorkAreaData &left, const ZDrovWorkAreaData &right)
{
    return !(left == right);
}

Q_DECLARE_METATYPE(ZDrovWorkAreaData)
