#pragma once

#include <QVariantMap>

#include <functional>

class QDialog;
class QStackedLayout;
class QWidget;
class ZDrovArdoPage;
class ZDrovCrashWidgetBase;
struct ZExceptionActions;

/// What the shell needs of the pages that tell of a failure: those of a document page whose process crashed, failed to
/// start or lost its file, the pages of an export to PDF, and the dialog for a window that does not close. A start
/// shows none of them, so they are a library of their own, which the shell loads when it first shows one
/// (failurePages()): it resolves ZDrovFailurePagesEntry in it and calls it. Each page that it makes follows the
/// document that \a page shows; the caller lays it out.
class IZDrovFailurePages
{
public:
    /// The crash page of the older style; the one for a failed launch when \a launchFailure.
    virtual ZDrovCrashWidgetBase *createCrashWidget(ZDrovArdoPage *page, bool launchFailure) = 0;
    /// The same page in the newer style.
    virtual QWidget *createCrashAdapter(ZDrovArdoPage *page, bool launchFailure) = 0;
    /// Fills a page of createCrashAdapter() for the failure at hand, once it is the current one.
    virtual void fillCrashAdapter(QWidget *adapter, bool newCrash) = 0;

    /// The page for a document whose file is gone, in the newer style when \a newStyle.
    virtual QWidget *createNotFoundPage(ZDrovArdoPage *page, bool newStyle) = 0;
    /// Shows the file at hand on such a page, once it is the current one.
    virtual void fillNotFoundPage(QWidget *notFoundPage) = 0;

    /// Moves the focus into a failure page from the end at which a navigation key enters it.
    virtual void focusFailurePage(QWidget *failurePage, int direction) = 0;

    /// The frame of the export's pages.
    virtual QWidget *createCustomPage(ZDrovArdoPage *page) = 0;
    /// Puts the export's progress, or its failure, as \a args say, into \a customPage and makes it the current one of
    /// \a layout. A failure's buttons call \a retry and \a feedback with the export's id.
    virtual void showCustomPage(QWidget *customPage, QStackedLayout *layout, const QVariantMap &args,
                                const std::function<void(const QString &)> &retry,
                                const std::function<void(const QString &)> &feedback) = 0;

    /// The dialog that offers to force a window closed that does not close; not shown yet.
    virtual QDialog *createCannotCloseDialog(const QVariantMap &properties, const ZExceptionActions &actions) = 0;

protected:
    ~IZDrovFailurePages() = default;
};

/// The object name of the label that heads a failure page, by which the tab's card says what the page says.
constexpr char ZDrovFailurePageHeading[] = "failurePageHeading";

constexpr char ZDrovFailurePagesLibrary[] = "zdrovfailurepages";
constexpr char ZDrovFailurePagesEntry[] = "zdrovfailurepagesCode";

extern "C" IZDrovFailurePages *zdrovfailurepagesCode();

/// The failure pages' code, loaded on first need; null when their library cannot be loaded, which is logged. The
/// caller then shows no failure page.
IZDrovFailurePages *failurePages();
