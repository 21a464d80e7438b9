#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovheaderbarbase.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

class IZFakeGaussianBlurSupport;
class ZDrovArdoSubPage;
class ZDrovDocStandaloneInfoPane;
class ZDrovMainWindow;
class ZDrovStyleOptionDrovHeaderBar;
class ZDrovSubPage;
class ZDrovTabDelegate;
class ZStandaloneLabel;
class ZWindowTitleStandAloneWindowButtonGroup;

/// The header bar of a window that shows one document or web page: its icon and title in place of tabs. It also keeps
/// the window to that one: a further sub page moves on to a window of its own, and the window closes after the last.
class ZDrovStandaloneWindowHeaderbar : public ZDrovHeaderBarBase
{
    Q_OBJECT

public:
    using WidgetType = ZDrovPluginWidget::WidgetType;
    using Fields = QHash<QString, QString>;

    enum class PdfExportValue { None = 0, NewPdf = 1, ExportedToPdf = 2 };
    /// Why the window's sub-page is going away.
    enum class RemoveSubpageFromValue { None = 0, NoDocumentCreated = 1, WindowDestroyed = 2 };
    /// Other modules can have a window hand further documents to a presentation process of their own.
    enum class CreateHeaderBarFrom { Shell = 0, Presentation = 1 };

    ZDrovStandaloneWindowHeaderbar(QWidget *parent, ZDrovCentralArea *centralArea);
    ~ZDrovStandaloneWindowHeaderbar() override;

    static bool isSupportStandaloneWindow(ZDrovSubPage *subPage);
    /// Moves \a subPage out of its tab into a window of its own.
    static void standAloneWindow(ZDrovSubPage *subPage, const QString &appUserModelId);
    static void closeMainWindow(ZDrovMainWindow *window);
    /// Brings the window to the front once more, a little later.
    void delayActive();

    // The content
    /// The window's sub-page, if it is a document.
    ZDrovArdoSubPage *getArdoSubPage() const;
    void updateHeaderBarUi(ZDrovSubPage *subPage);
    PdfExportValue getPdfExportValue() const { return m_pdfExport; }
    void setPdfExportValue(PdfExportValue value) { m_pdfExport = value; }
    RemoveSubpageFromValue getRemoveSubpageFromValue() const { return m_removalReason; }
    void setRemoveSubpageFromValue(RemoveSubpageFromValue value) { m_removalReason = value; }
    CreateHeaderBarFrom getCreateHeaderBarFrom() const { return m_createdFrom; }
    void setCreateHeaderBarFrom(CreateHeaderBarFrom from) { m_createdFrom = from; }

    // The buttons
    static bool isShowInfo(WidgetType type);
    static bool isShowMoreMenu(WidgetType type);
    static bool isShowRefresh(WidgetType type);
    /// The top-left corner of the info button.
    bool getInfoGlobalPoint(QPoint &point) const;
    void changeTopHintBtnTips(bool top);
    void openPreviewControlEnableWidget(bool enable) const override;

    void initStyleOption(ZDrovStyleOptionDrovHeaderBar *option) const;

    // Usage reports
    void postCollectClick(const QString &button);
    static Fields makePostCollectInfo(const QString &button, ZDrovSubPage *subPage);
    static void postCollectPopupButtonClick(const Fields &fields);
    static void postCollectPopupButtonShow(const Fields &fields);
    /// Leaves both alone unless \a subPage is a document.
    static void getFileNameAndVirtualDirPath(ZDrovSubPage *subPage, QString &fileName, QString &dirPath);
    static QString getOnlineDocSuffix(ZDrovSubPage *subPage);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZDrovMainWindow *mainWindow() const;
    ZDrovSubPage *currentSubPage() const;
    void connectButtons();

    // Showing the content
    void reAttachSubPage(ZDrovSubPage *subPage);
    void setDelegate(ZDrovTabDelegate *delegate);
    void updateFromCurrentSubPage();
    QIcon iconOf(ZDrovSubPage *subPage) const;
    QString titleOf(ZDrovSubPage *subPage);
    void showIcon(const QIcon &icon);
    void updateButtons(ZDrovSubPage *subPage);
    void onDelegateIconChanged();
    void onItemDataChanged(const QString &pathKey);
    void onAgainUpdateHeaderBarUi();
    void onSkinChanged();
    void onDelayActive();

    // Keeping to one sub page
    void on_subPages_subPageAdded(ZDrovSubPage *subPage);
    void on_subPages_subPageInserted(int index, ZDrovSubPage *subPage);
    void on_subPages_subPageRemoved(ZDrovSubPage *subPage);
    /// Whether the document is dealt with, and does not move on.
    bool takeDocument(ZDrovArdoSubPage *document);
    bool replaceExportedDocument(const ZDrovArdoSubPage *pdf);
    void invokeSubPageAdded(ZDrovSubPage *subPage);
    void closeSubpageWindow(ZDrovMainWindow *window, const ZDrovSubPage *removed);
    void setLastDoc(const ZDrovArdoSubPage *document);
    bool isLastDoc(const ZDrovArdoSubPage *document) const;

    void onRefreshBtnClicked();
    void onMoreMenuBtnClicked();
    void postCollectStickyButtonClick(Fields &fields);

    ZWindowTitleStandAloneWindowButtonGroup *const m_buttons;
    ZStandaloneLabel *const m_iconLabel;
    ZStandaloneLabel *const m_titleLabel;
    const std::unique_ptr<IZFakeGaussianBlurSupport> m_blurSupport;
    QPointer<ZDrovDocStandaloneInfoPane> m_infoPane;
    QPointer<ZDrovTabDelegate> m_delegate;
    QTimer m_titleRetry;

    /// Those that are to move on.
    QSet<const ZDrovSubPage *> m_pendingSubPages;
    PdfExportValue m_pdfExport = PdfExportValue::None;
    RemoveSubpageFromValue m_removalReason = RemoveSubpageFromValue::None;
    CreateHeaderBarFrom m_createdFrom = CreateHeaderBarFrom::Shell;
    /// The path and title of the document that was shown last.
    QString m_lastDoc;
    WidgetType m_lastRemovedType = ZDrovPluginWidget::invalidWidgetType;
    /// As the button has it. The window manager takes a moment to follow.
    bool m_pinned = false;
    /// Since when the window stays on top.
    QDateTime m_pinStart;
};
