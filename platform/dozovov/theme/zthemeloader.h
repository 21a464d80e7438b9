#pragma once

#include "ztheme.h"

#include <QFont>
#include <QObject>
#include <QPalette>

/// Holds the theme that the process draws with. It starts with the default light theme; ZSkin chooses another.
class ZThemeLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr char DefaultLightTheme[] = "2019white";
    static constexpr char DefaultDarkTheme[] = "2019white_dark";
    /// Where the shipped themes lie.
    static constexpr char BuiltInRoot[] = ":/themes";

    static ZThemeLoader *instance();
    /// Begins reading the default theme on a thread of its own, which the loader takes when it is made. For a process
    /// that has other work to do before it draws.
    static void prepareDefaultTheme();

    const ZTheme &theme() const { return m_theme; }
    /// Gives the application the theme's palette and repaints every widget.
    void setTheme(const ZTheme &theme);
    /// Changes to a shipped theme; false when there is none of that name.
    bool setTheme(const QString &name);
    /// The shipped theme that was read at start, if it has this name, so that choosing it costs no second reading.
    /// It is handed out once, and dropped when another theme is set.
    std::optional<ZTheme> takeStartTheme(const QString &name);

    /// The palette of Qt's own widgets in the current theme.
    QPalette palette() const;

    /// The font that gives the theme's fonts their family.
    QFont defaultFont() const;
    void setDefaultFont(const QFont &font);

signals:
    void themeChanged();

private:
    ZThemeLoader();

    ZTheme m_theme;
    std::optional<ZTheme> m_startTheme;
    std::optional<QFont> m_defaultFont;
};
