#pragma once

#include "zdrovheaderbarbase.h"

#include <QHash>

class ZDrovArdoSubPage;
class ZDrovSubPage;

/// The header bar of a window that shows one document or web page: its icon and title in place of tabs.
class ZDrovStandaloneWindowHeaderbar : public ZDrovHeaderBarBase
{
    Q_OBJECT

public:
    enum class PdfExportValue { None = 0, NewPdf = 1, ExportedToPdf = 2 };
    /// Why the window's sub-page is going away.
    enum class RemoveSubpageFromValue { None = 0, NoDocumentCreated = 1, WindowDestroyed = 2 };

    ZDrovStandaloneWindowHeaderbar(QWidget *parent, ZDrovCentralArea *centralArea);

    static bool isSupportStandaloneWindow(ZDrovSubPage *subPage);
    /// Moves \a subPage out of its tab into a window of its own.
    static void standAloneWindow(ZDrovSubPage *subPage, const QString &appUserModelId);

    /// The window's sub-page, if it is a document.
    ZDrovArdoSubPage *getArdoSubPage() const;
    void updateHeaderBarUi(ZDrovSubPage *subPage);
    void changeTopHintBtnTips(bool top);
    void setPdfExportValue(PdfExportValue value);
    void setRemoveSubpageFromValue(RemoveSubpageFromValue value);
    void openPreviewControlEnableWidget(bool enable) const override;

    // Usage reports
    void postCollectClick(const QString &button);
    static QHash<QString, QString> makePostCollectInfo(const QString &button, ZDrovSubPage *subPage);
    static void postCollectPopupButtonClick(const QHash<QString, QString> &fields);
    static void postCollectPopupButtonShow(const QHash<QString, QString> &fields);
};
