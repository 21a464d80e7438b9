#pragma once

#include <QIcon>
#include <QObject>

/// Whether each entry of the tab bars is enabled, and how it looks. It keeps no state. Each question has a numbering of
/// its own.
class ZDrovTabBarMetrics : public QObject
{
    Q_OBJECT

public:
    enum class Entry {
        TemplateShop = 0,
        OfficialDropdown = 1,
        Beta = 2,
        WhatsNew = 3,
        TabFileList = 4,
        CrossTerminal = 5,
        Mobile = 8,
        AppMarket = 10,
        Upgrade = 11,
        WebIMPanel = 12,
        NewTab = 14,
        Feedback = 15,
        EduWorkBench = 16,
        GovAffairs = 17,
        Curavel = 18,
        Unconditional = 19,
        TemplateLibrary = 20,
        CoworkPanel = 21,
    };

    enum class Icon {
        NewTab = 0,
        CrossTerminal = 1,
        TabFileList = 2,
        EmptyTabFileList = 3,
        Mobile = 4,
        AppMarket = 5,
        Upgrade = 6,
        WebIMPanel = 7,
        MessageCenter = 8,
        OmbrelPanel = 9,
        Beta = 10,
        CoworkPanel = 11,
        TemplateLibrary = 12,
        EduWorkBench = 13,
        GovAffairs = 14,
        Curavel = 15,
    };

    enum class Text {
        NewTab = 0,
        NewTabToolTip = 1,
        BetaTitle = 2,
        PlexaTab = 3,
        WhatsNew = 4,
        EduWorkBench = 5,
        GovAffairs = 6,
        Curavel = 7,
        TemplateShop = 8,
        CrossTerminal = 9,
        TabFileList = 10,
        BetaNotice = 11,
        BetaWarning = 12,
        Feedback = 13,
        BetaFeedbackUrl = 14,
        Mobile = 15,
        MobileDownload = 16,
        AppMarket = 17,
        NewVersion = 18,
        TemplateLibrary = 19,
        Upgrade = 20,
        OmbrelPanel = 21,
        CoworkPanel = 22,
    };

    enum class Property { CrossTerminalAttachState = 0 };

    using QObject::QObject;

    virtual bool isEnabled(Entry entry) const;
    /// Loaded for \a widget. Null, like the empty text, for an unknown entry.
    virtual QIcon icon(Icon entry, const QWidget *widget) const;
    virtual QString text(Text entry) const;
    /// The name of a dynamic property.
    virtual QString propertyName(Property entry) const;
    virtual Qt::CursorShape cursor(int entry) const;
    /// Scaled for the display; invalid for an entry that has no size of its own.
    virtual QSize iconSize(int entry) const;
};
