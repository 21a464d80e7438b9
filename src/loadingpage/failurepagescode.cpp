// The failure pages' way in, which their library exports for the shell.
#include "failurepages.h"

#include "adapters/zexceptioncrashwidgetadapter.h"
#include "adapters/zexceptionlaunchfailadapter.h"
#include "adapters/zexceptionnotfoundwidgetadapter.h"
#include "docpages/page/zdrovardopage.h"
#include "exception/exceptionkinds.h"
#include "exception/zexceptionuimanager.h"
#include "export/zdrovcustomwidget.h"
#include "export/zdrovexportpdfcenterwidget.h"
#include "export/zdrovexportpdffailedcenterwidget.h"
#include "failure/zdrovbackupcrashwidget.h"
#include "failure/zdrovlacunchfailcrashwidget.h"
#include "failure/zdrovnotfoundwidget.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"

#include <QDialog>
#include <QStackedLayout>

namespace {

// Lets a page's subPageActivated() repeat that of the document page's list.
template <typename Widget>
Widget *following(Widget *widget, ZDrovArdoPage *page)
{
    // Signal is joined to signal, so Widget needs a subPageActivated() with matching arguments.
    // UniqueConnection keeps a second call for the same pair from repeating each activation twice,
    // and the connection ends when either object is deleted.
    QObject::connect(page->subPages(), &ZDrovSubPages::subPageActivated, widget, &Widget::subPageActivated,
                     Qt::UniqueConnection);
    return widget;
}

// Holds no state, so one object serves all document pages; each method learns from its arguments
// which page or widget is meant.
class Code final : public IZDrovFailurePages
{
public:
    ZDrovCrashWidgetBase *createCrashWidget(ZDrovArdoPage *page, bool launchFailure) override
    {
        // The two classes are siblings, and the conditional operator needs one common type, hence
        // the cast of one side to the base.
        ZDrovCrashWidgetBase *widget = launchFailure
                                           ? static_cast<ZDrovCrashWidgetBase *>(new ZDrovLacunchFailCrashWidget(page))
                                           : new ZDrovBackupCrashWidget(page);
        return following(widget, page);
    }

    QWidget *createCrashAdapter(ZDrovArdoPage *page, bool launchFailure) override
    {
        if (launchFailure)
            return new ZExceptionLaunchFailAdapter(page);
        return new ZExceptionCrashWidgetAdapter(page);
    }

    // The caller holds only a QWidget, so the type is found here. Null or another kind of widget
    // is ignored, and newCrash matters only to the crash adapter, not to the one for a failed
    // launch.
    void fillCrashAdapter(QWidget *adapter, bool newCrash) override
    {
        if (auto *crash = qobject_cast<ZExceptionCrashWidgetAdapter *>(adapter))
            crash->fillProperties(newCrash);
        else if (auto *launchFailure = qobject_cast<ZExceptionLaunchFailAdapter *>(adapter))
            launchFailure->fillProperties();
    }

    QWidget *createNotFoundPage(ZDrovArdoPage *page, bool newStyle) override
    {
        if (!newStyle)
            return following(new ZDrovNotFoundWidget(page), page);
        auto *adapter = new ZExceptionNotFoundWidgetAdapter(page);
        // The newer page handles the activation in a slot of its own, where the older one passes
        // the signal on through following().
        QObject::connect(page->subPages(), &ZDrovSubPages::subPageActivated, adapter,
                         &ZExceptionNotFoundWidgetAdapter::onSubPageActivated);
        return adapter;
    }

    void fillNotFoundPage(QWidget *notFoundPage) override
    {
        if (auto *adapter = qobject_cast<ZExceptionNotFoundWidgetAdapter *>(notFoundPage))
            adapter->updateFromPage();
        else if (auto *widget = qobject_cast<ZDrovNotFoundWidget *>(notFoundPage))
            widget->ensureShown();
    }

    // Each family of pages has its own call for taking the focus, so the type picks it; the
    // direction is passed on unchanged, and a widget of no known family is left alone.
    void focusFailurePage(QWidget *failurePage, int direction) override
    {
        if (auto *adapter = qobject_cast<ZExceptionAdapterBase *>(failurePage))
            adapter->focusExceptionWidget(direction);
        else if (auto *crash = qobject_cast<ZDrovCrashWidgetBase *>(failurePage))
            crash->setNavigationFocus(direction);
        else if (auto *notFound = qobject_cast<ZDrovNotFoundWidget *>(failurePage))
            notFound->notifyClientFocusNavigate(direction);
    }

    QWidget *createCustomPage(ZDrovArdoPage *page) override { return following(new ZDrovCustomWidget(page), page); }

    void showCustomPage(QWidget *customPage, QStackedLayout *layout, const QVariantMap &args,
                        const std::function<void(const QString &)> &retry,
                        const std::function<void(const QString &)> &feedback) override
    {
        auto *custom = qobject_cast<ZDrovCustomWidget *>(customPage);
        // A widget of another type, or null, ends the call before anything is built, and the
        // layout keeps its current page.
        if (!custom)
            return;
        // Without a widgetType the progress is shown, as for "export"; "exportfailed" and
        // "pluginloadfailed" show the failure. Any other value leaves the centre as it was, yet
        // the page still becomes the current one.
        const QString kind = args.value("widgetType").toString();
        if (kind.isEmpty() || kind == "export") {
            auto *progress = new ZDrovExportPDFCenterWidget(custom);
            progress->setParams(args);
            custom->setCenterWidget(progress);
        } else if (kind == "exportfailed" || kind == "pluginloadfailed") {
            auto *failure = new ZDrovExportPDFFailedCenterWidget(custom);
            failure->setParams(args);
            custom->setCenterWidget(failure);
            // The functions are copied into the connections, so the caller's own may go out of
            // scope. With the failure widget as context the connections end when it is deleted.
            // Both functions must be set, as calling an empty std::function throws.
            QObject::connect(failure, &ZDrovExportPDFFailedCenterWidget::retryExportPdf, failure, retry);
            QObject::connect(failure, &ZDrovExportPDFFailedCenterWidget::feedbackExportPdf, failure, feedback);
        }
        // The page must already be in the layout, since QStackedLayout does not switch to a widget
        // that it does not hold.
        layout->setCurrentWidget(custom);
        custom->ensureLayout();
    }

    QDialog *createCannotCloseDialog(const QVariantMap &properties, const ZExceptionActions &actions) override
    {
        // Null when the manager returns nothing or a widget that is not a QDialog, so the caller
        // has to check.
        return qobject_cast<QDialog *>(
            ZExceptionUIManager::instance()->createWidget(ZExceptionKind::CannotClose, properties, actions, nullptr));
    }
};

} // namespace

IZDrovFailurePages *zdrovfailurepagesCode()
{
    // Made on the first call and the same for every later one. The caller must not delete it,
    // which the interface's protected destructor also prevents.
    static Code code;
    return &code;
}
