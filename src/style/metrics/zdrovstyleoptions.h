#pragma once

#include <QGradient>
#include <QIcon>
#include <QMargins>
#include <QPixmap>
#include <QStyleOption>

// The records through which the shell's controls describe themselves to ZDrovStyle. Each has the Type and Version that
// qstyleoption_cast checks.

/// The minimize, close and stand-alone caption buttons.
class ZDrovStyleOptionWindowTitleButton : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F02 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionWindowTitleButton(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    bool down = false;
    QIcon icon;
    bool windowMaximized = false;
    bool focusNavigationEnabled = false;
};

class ZDrovStyleOptionRestoreMaximizeButton : public ZDrovStyleOptionWindowTitleButton
{
public:
    enum StyleOptionType { Type = 0x8000F03 };
    enum StyleOptionVersion { Version = 2 };

    ZDrovStyleOptionRestoreMaximizeButton()
        : ZDrovStyleOptionWindowTitleButton(Version, Type)
    {
    }

    /// The button shows its restore icon.
    bool mainWindowMaximized = false;
};

/// The header bar's account entry.
class ZDrovStyleOptionDrovHeaderAvatar : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F04 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionDrovHeaderAvatar(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    int spacing = 0; ///< Between the avatar and the user name.
    bool isLogin = false;
    bool avatarHovered = false;
    QString text;
    QPixmap avatar;
    QColor unloginBackground; ///< Fills the login button while the page changes.
    bool pageChangeRunning = false;
    bool unloginPlainStyle = false;
    bool ringVisible = false;
    QGradient ringGradient;
    QIcon defaultIcon; ///< Shown when there is no avatar.
    bool companyBadgeVisible = false;
    bool hasUnreadMessage = false;
    bool underMouse = false;
    bool drawFocusFrame = false;
    QPixmap companyBadge;
    QRect companyBadgeRect; ///< Relative to the avatar's top left corner.
};

/// The start page's round avatar. It has the type of the header's account entry: only the control element that is
/// asked for tells the two apart.
class ZDrovStyleOptionDrovStartPageAvatar : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F04 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionDrovStartPageAvatar(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    bool hovered = false;
    bool isSvip = false;
    QPixmap avatar;
    QPixmap frame;
    QMargins avatarMargins; ///< The inset of the picture in the background circle.
};

/// An application entry of the start page.
class ZDrovStyleOptionStartPageEntryWidget : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F05 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionStartPageEntryWidget(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    bool componentStyle = false;
    QIcon icon;
    QSize iconSize;
    QString text; ///< May have several lines.
    int textHeight = 0;
    int notifyCount = 0; ///< 0 hides the badge.
    bool vertical = true;
    bool wordWrap = false;
};

/// One tab. State_Sunken marks the current tab.
class ZDrovStyleTab : public QStyleOptionTab
{
public:
    enum StyleOptionType { Type = 0x8000F06 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleTab(int version = Version)
        : QStyleOptionTab(version)
    {
        type = Type;
    }
    ZDrovStyleTab(const ZDrovStyleTab &other)
        : ZDrovStyleTab()
    {
        *this = other;
    }
    ZDrovStyleTab &operator=(const ZDrovStyleTab &) = default;

    int pageType = 0;      ///< A ZDrovPluginWidget::WidgetType, or -1 for a tab without a sub page.
    QRect closeButtonRect; ///< Mirrored for right-to-left, and null without a close button.
    bool locked = false;
    bool dirty = false;
    bool iconOnly = false;
    bool stateIconVisible = true;
    bool closeButtonVisible = false;
    double tabOpacity = -1.0; ///< Negative while the tab does not fade.
    QIcon stateIcon;
    double stateIconOpacity = 1.0;
    bool drawShadow = false;
    bool newDocument = false;
    bool hostMaximized = false;
    bool officialView = false;
    bool paletteBackground = false; ///< The palette, not the theme, fills the tab.
    QRect backgroundRect;
    int borderRadius = 0;
    int roundFlags = 0;
    bool maxNotRound = false;
    bool skipBackground = false;
    bool drawSeparator = false;
    bool reserveIconSpace = false;
    bool drawFocusFrame = false;
    int stateIconRotation = 0; ///< In degrees.
    QString styleSuffix;       ///< Joined to the theme class with "-".
    QString extraText;         ///< Follows the title.
};

/// A tab of the new-documents panel.
class ZDrovStyleOptionNewDocsTab : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F07 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionNewDocsTab(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    QIcon icon;
    int spacing = 0;
    int textHeight = 0;
    QString text;
    QSize iconSize;
    QMargins textMargins;
    QString textClassSuffix; ///< Appended to the widget's class name, as is the next.
    QString backgroundClassSuffix;
    QString unreadMark; ///< Any text shows the unread dot.
    bool vertical = false;
};

class ZDrovStyleOptionDrovHeaderBar : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F08 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionDrovHeaderBar(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    bool singleLine = false;
};

/// The start page's extension entry.
class ZDrovStyleOptionEntryExtendWidget : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F09 };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionEntryExtendWidget(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    QIcon icon;
    QSize iconSize;
    QString text;
    int alignment = 0;
    QMargins margins;
};

/// The account block in the start page's header.
class ZDrovStyleOptionDrovStartPageHeaderAvatar : public QStyleOption
{
public:
    enum StyleOptionType { Type = 0x8000F0A };
    enum StyleOptionVersion { Version = 1 };

    explicit ZDrovStyleOptionDrovStartPageHeaderAvatar(int version = Version, int type = Type)
        : QStyleOption(version, type)
    {
    }

    QString text;
    QString boldText;
    int textLeftMargin = 0;
    int textHeight = 0;
    int textSpacing = 0;
    int textWidth = 0;
    int boldTextShift = 0;
};

/// A button on a shadowed background. It has the type of a plain button option.
class ZDrovStyleOptionShadowButton : public QStyleOptionButton
{
public:
    int shadowThickness = 0; ///< The content is inset by it.
};
