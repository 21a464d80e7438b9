#pragma once

#include <QPointer>
#include <QWidget>

class TabListMenu;
class ZCompanyTabButtonCtrl;
class ZDrovPlexaTabButtonCtrl;
class ZLiteBoxShadow;

/// What the tab bar shows besides its tabs. Each widget is made on demand and is null until then.
struct EntryWidgets
{
    // In the fixed area
    QPointer<QWidget> promotionButton;
    QPointer<QWidget> templateLibraryButton;
    QPointer<QWidget> templateMarketButton;
    QPointer<QWidget> eduWorkBenchButton;
    QPointer<QWidget> govAffairsButton;
    QPointer<QWidget> curavelButton;
    QPointer<QWidget> whatsNewButton;

    // At the head of the flexible area, with the controllers that make them
    QPointer<QWidget> plexaTabButton;
    QPointer<QWidget> coworkTabButton;
    QPointer<ZDrovPlexaTabButtonCtrl> plexaTabButtonCtrl;
    QPointer<ZDrovPlexaTabButtonCtrl> coworkTabButtonCtrl;
    QPointer<ZCompanyTabButtonCtrl> companyTabButtonCtrl;

    // In the commercial area
    QPointer<QWidget> avatarPlaceHolder;
    QPointer<QWidget> betaButton;
    QPointer<QWidget> upgradeButtonGroup;
    /// The button within that group.
    QPointer<QWidget> upgradeButton;
    QPointer<QWidget> ombrelPanelButton;
    QPointer<QWidget> coworkPanelButton;
    QPointer<QWidget> webIMPanelButton;
    /// Never made by the 2024 bar; the dock handlers treat it like the other panel entries.
    QPointer<QWidget> msgCenterPanelButton;
    QPointer<QWidget> crossTerminalButton;
    QPointer<QWidget> tabFileListButton;
    QPointer<QWidget> mobileButton;
    QPointer<QWidget> appMarketButton;

    // What the entries pop up
    QPointer<QWidget> betaToolTip;
    QPointer<TabListMenu> tabFileListMenu;
    QPointer<QWidget> downloadGuideWidget;
    /// It owns the margins of the download guide's shadow.
    QPointer<ZLiteBoxShadow> downloadGuideShadow;
    QPointer<QWidget> appMarketPanel;
};
