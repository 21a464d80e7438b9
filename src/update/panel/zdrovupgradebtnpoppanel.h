#pragma once

#include "dozovov/widgets/zlitepopupwidget.h"
#include "update/frontend/zdrovardoupdatebase.h"

#include <QHash>
#include <QPointer>

class QFontMetrics;
class QScrollArea;
class QStackedWidget;
class ZDrovMainWindow;
class ZLiteButton;
class ZLiteCheckBox;
class ZLiteLabel;
class ZLiteProgressBar;

/// The panel that drops from the upgrade button: one page for each moment of an upgrade, from the offer to the restart
/// or the failure, following what the updater reports.
class ZDrovUpgradeBtnPopPanel : public ZLitePopupWidget
{
    Q_OBJECT

public:
    /// Where the panel opens: below the anchor (the tab bars' buttons) or beside it (the navigation entry).
    enum PopupDirection { RightOfAnchor = 2, BelowAnchor = 4 };

    ZDrovUpgradeBtnPopPanel(QWidget *parent, UpgradePopSource source, Qt::WindowFlags flags);
    ~ZDrovUpgradeBtnPopPanel() override;

    void setCurrentUpgradePage(UpgradePageType page);
    UpgradePageType currentUpgradePage() const;
    /// Where the last pop-up came from.
    void setSource(UpgradePopSource source);
    void setPopupDirection(PopupDirection direction);
    /// Whether the next pop-up is the user's, as from a click: the panel then holds every key while it is up, and Tab
    /// on its button reaches it. One that comes by itself takes only Escape, the typing goes on where it went, and Tab
    /// goes on from the button to the rest of the header.
    void setTakesKeyboard(bool takes);
    /// Whether the next pop-up came by itself: the panel then gives way to the first press elsewhere, so that it
    /// keeps nothing that it covers from the user.
    void setGivesWay(bool givesWay);
    /// Whether the next pop-up came from a pointer resting on the button while an update is under way: such a panel
    /// goes when the pointer leaves it. One that the user clicked for, or that turned its page at a button of its
    /// own, stays until it is closed.
    void setHeldByHover(bool held);
    bool isHeldByHover() const { return m_heldByHover; }
    /// Keeps a panel that a hover opened up until it is closed, as one opened by a click is.
    void keepUp();
    void popup(QWidget *anchor);
    bool hasPageStack() const { return m_pageStack != nullptr; }
    /// The texts that a page shows.
    ZUpgradeBtnPopContent pageContent(UpgradePageType page) const;
    /// Null for a page that this panel does not have.
    QWidget *pageWidget(UpgradePageType page) const;

    UpgradeWay handleUpdate();
    UpgradeWay handlePreUpdate(const QString &preVersion);

    /// The number of an error detail of the updater: 1 to 5, or 0 for any other.
    static int errorDetailNumber(const QString &detail);
    /// What the failed page says for an error detail.
    static QString failedPageText(const QString &detail);
    /// Whether the failed page offers Retry for an error detail: not where fetching the package again cannot help.
    static bool retryCanHelp(const QString &detail);
    /// Whether the package itself was refused, as not trusted or faulty: fetching again meets the same package until
    /// the feed serves another.
    static bool packageWasRefused(const QString &detail);
    static ZUpgradeBtnPopContent builtInContent(UpgradePageType page, bool optimized);
    /// What the failed page says above a reason of the updater's, which tells what the user can do.
    static QString failedPageHeadline(const QString &detail, const QString &reason);
    /// The text with each path shown by its last name, as "…/name", and the name elided where it is wider than
    /// \a width.
    static QString withFolderNames(const QString &text, const QFontMetrics &metrics, int width);

signals:
    void signalUpdateIcon(UpdateStatus status);
    void signalArdoUpdateHideCard(const QString &reason);

public slots:
    void onDownloadProgressChanged(int percent);
    void onInstallProgressChanged(int percent);
    void onDownloadSuccess();
    void onDownloadError();
    void onArdoUpdateStatusChanged(const QString &status, const QString &detail);
    void onArdoPreUpdateStatusChanged(int installState);
    void onCheckBoxStateChanged(int state);
    void onClickWhatNews();
    void onCloseWidget();
    /// Starts the update; also invoked by name when a click on the upgrade button updates directly.
    void onRestartBtn();
    void onRetryBtn();
    void onNextOpenAutoUpdate();
    void onRestartByUpdate();

protected:
    void init() override;
    QPoint platePosition(const QRect &anchorRect, const QSize &plateSize) override;
    void hideEvent(QHideEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the pages
    void buildPagesOnce();
    void fillContents();
    void buildPages();
    QWidget *buildMainPage();
    QWidget *buildSuccessPage(UpgradePageType type);
    QWidget *buildFailedPage();
    QWidget *buildProgressPage(UpgradePageType type, ZLiteProgressBar *&bar);
    QWidget *createTitleBar(QWidget *page, UpgradePageType type, const char *closeName, const QString &iconName);
    ZLiteLabel *createTextLabel(QWidget *page, UpgradePageType type);
    QScrollArea *createScrollArea(QWidget *page, ZLiteLabel *label);
    ZLiteButton *createMajorButton(QWidget *page, const QString &text, const char *spyName);
    ZLiteCheckBox *createCheckBox(QWidget *page, const QString &text);
    ZLiteLabel *failedPageLabel() const;

    // Showing a page
    /// Makes the page current and sizes it, outside the application-store build.
    void switchPage(UpgradePageType page, const QSize &preferred);
    void sizeCurrentPage(const QSize &preferred);
    void hideLater(UpgradePageType page);
    UpgradePageType pageForStatus(const QString &status, bool *known) const;

    // The keyboard, which the window that the panel drops from holds for it while it is up
    void holdKeyboard();
    void returnKeyboard();
    void takeKeysFromAnchor();

    // Actions and statistics
    void onRestartBtnWithReportEventFlag(bool reportEvent);
    void saveAutoUpdateChoice();
    QString sourceTag(bool preUpdate) const;
    void postPopEvent(const QString &operate) const;
    void postClickEvent(const QString &operate) const;
    void postCloseEvent() const;

    bool m_bCheckAutoUpdate = false;
    UpgradePopSource m_source;
    UpgradePageType m_currentPage = UpgradePageMain;
    QWidget *m_mainPage = nullptr;
    QWidget *m_successPage = nullptr;
    QWidget *m_failedPage = nullptr;
    ZLiteLabel *m_failedReason = nullptr;
    ZLiteButton *m_retryButton = nullptr;
    QWidget *m_preUpdateSuccessPage = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    ZLiteButton *m_nextTimeButton = nullptr;
    QHash<UpgradePageType, ZUpgradeBtnPopContent> m_contents;
    QWidget *m_downloadingPage = nullptr;
    QWidget *m_updatingPage = nullptr;
    ZLiteProgressBar *m_downloadProgress = nullptr;
    ZLiteProgressBar *m_installProgress = nullptr;
    QPointer<ZDrovMainWindow> m_activeMainWindow;
    /// The window that holds the keyboard for the panel while it is up, and whether it holds every key or Escape.
    QPointer<ZDrovMainWindow> m_keyboardWindow;
    bool m_holdsAllKeys = false;
    bool m_takesKeyboard = false;
    bool m_givesWay = false;
    bool m_heldByHover = false;
    bool m_mouseMovedInside = false;
    bool m_closedByUser = false;
    bool m_restartRequested = false;
    bool m_pagesBuilt = false;
    /// How many failures the updater's statuses have brought, so that a request sees one that it caused at once.
    int m_failuresReported = 0;
    PopupDirection m_direction = BelowAnchor;
    /// Where the panel was last placed below its anchor: the window's place on the screen then, and the plate's left
    /// edge from the window's.
    struct Placement
    {
        QPointer<QWidget> window;
        QRect windowArea;
        int left = 0;
    };
    Placement m_placed;
};
