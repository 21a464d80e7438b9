#pragma once

#include <QHash>
#include <QIcon>

/// The icons of one main window by component: its base icon with the component's badge, or the badge alone.
class ZDrovTaskbarIconCache
{
public:
    bool hasBaseIcon() const { return !m_baseIcon.isNull(); }
    void setBaseIcon(const QIcon &icon);

    /// Without a base icon, that of the application, or of the component where each document has its own window.
    QIcon windowIcon(const QString &component);
    /// Null without a base icon, and for a component that has no badge.
    QIcon overlayIcon(const QString &component) const;

private:
    QIcon composeOverlayIcon(const QString &component) const;

    QIcon m_baseIcon;
    QHash<QString, QIcon> m_composed;
};
