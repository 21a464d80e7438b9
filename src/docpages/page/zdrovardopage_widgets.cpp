#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovindependentinfocollectmgr.h"
#include "docpages/container/zdrovwindowblankwidget.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/input/ztabfocuschain.h"
#include "exceptionuiswitch.h"
#include "loadingpage/failure/zdrovcrashwidgetbase.h"
#include "loadingpage/failure/zdrovcrashwidgetgetter.h"
#include "loadingpage/failurepages.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"

#include <QStackedLayout>
#include <QWindow>

using Private = ZDrovArdoPagePrivate;

namespace {

/// Gives the windows of the native widgets below \a widget to \a target, the window of \a native, their nearest native
/// ancestor, at their place in it.
void giveNativeWindows(const QWidget *widget, const QWidget *native, QWindow *target)
{
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        QWindow *own = child->windowHandle();
        if (!own) {
            giveNativeWindows(child, native, target);
        } else if (own->parent() != target) {
            own->setParent(target);
            own->setGeometry(QRect(child->mapTo(native, QPoint()), child->size()));
        }
    }
}

} // namespace

ZDrovArdoPage::ContainerPageWidgetType ZDrovArdoPage::currentPageWidgetType() const
{
    return d->currentWidgetType;
}

void ZDrovArdoPagePrivate::initWidget(ShownType type)
{
    log(QString("initWidget type:%1").arg(type));
    if (!stackedLayout) {
        stackedLayout = new QStackedLayout(q);
        stackedLayout->setStackingMode(QStackedLayout::StackAll);
        stackedLayout->setContentsMargins({});
        connect(stackedLayout, &QStackedLayout::currentChanged, this, &Private::hideCoveredContainer);
        connect(stackedLayout, &QStackedLayout::currentChanged, this, &Private::hideFailurePagesBehind);
    }

    switch (type) {
    case ZDrovArdoPage::ClientWindow:
        initContainer();
        break;
    case ZDrovArdoPage::LoadingWidget:
        initLoadingWidget();
        break;
    case ZDrovArdoPage::BlankWidget:
        blankWidget = new ZDrovWindowBlankWidget(q);
        blankWidget->setAttribute(Qt::WA_DontCreateNativeAncestors);
        if (!drovApp->isDrovShelllessMode())
            blankWidget->setAttribute(Qt::WA_NativeWindow);
        addToLayout(blankWidget);
        break;
    case ZDrovArdoPage::CrashWidget:
        initCrashWidget();
        break;
    case ZDrovArdoPage::NotFoundWidget:
        initNotFoundWidget();
        break;
    case ZDrovArdoPage::CustomWidget:
        discardCustomWidget();
        if (IZDrovFailurePages *pages = failurePages())
            customWidget = pages->createCustomPage(q);
        addToLayout(customWidget);
        break;
    case ZDrovArdoPage::EmbeddedLoadingWidget:
        if (QWidget *widget = q->gainEmbedDrovLoadingWidget(true)) {
            dozovov::connectByName(q->subPages(), SIGNAL(subPageActivated(ZDrovSubPage *)), widget,
                                   SIGNAL(subPageActivated(ZDrovSubPage *)), Qt::UniqueConnection);
            addToLayout(widget);
        }
        break;
    case ZDrovArdoPage::NothingShown:
        break;
    }
}

void ZDrovArdoPagePrivate::initContainer()
{
    container = new ZDrovWindowContainerWidget(q, q->type());
    connect(container, &ZDrovWindowContainerWidget::containedWindowSetParentCompleted, this,
            &Private::on_containedWindowSetParentCompleted);
    addToLayout(container);
    // Shown once the client's window is to be seen: until then nothing is drawn there, and a native window of its own,
    // made and mapped, would only cover what is.
    if (container->testAttribute(Qt::WA_NativeWindow))
        container->hide();
    if (ZDrovIndependentInfoCollectMgr *collector = drovApp->getIndependentInfoCollectMgr())
        collector->sendIndepententModeComponentLaunch(q->type());
}

// Only the page of the style in use is kept, because keyboard navigation goes to the one that is there.
void ZDrovArdoPagePrivate::initCrashWidget()
{
    const bool newStyle = isNewExceptionUiEnabled();
    crashAdapter = newStyle ? crashWidgetGetter->createExceptionWidgets() : nullptr;
    crashWidget = newStyle ? nullptr : crashWidgetGetter->createCrashWidgets();
    addToLayout(crashAdapter);
    addToLayout(crashWidget);
}

void ZDrovArdoPagePrivate::initNotFoundWidget()
{
    const bool newStyle = isNewExceptionUiEnabled();
    IZDrovFailurePages *pages = failurePages();
    QWidget *page = pages ? pages->createNotFoundPage(q, newStyle) : nullptr;
    (newStyle ? notFoundAdapter : notFoundWidget) = page;
    addToLayout(page);
}

// Its own Retry button may be what led here, so it outlives the present event.
void ZDrovArdoPagePrivate::discardCustomWidget()
{
    if (QWidget *widget = std::exchange(customWidget, nullptr)) {
        q->subPages()->disconnect(widget);
        stackedLayout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
}

void ZDrovArdoPagePrivate::showFailurePage(QWidget *page)
{
    // Without the failure pages' library the page shows nothing of the process that failed.
    if (!page) {
        if (!blankWidget)
            initWidget(ZDrovArdoPage::BlankWidget);
        makeCurrent(blankWidget);
        return;
    }
    stackedLayout->setCurrentWidget(page);
}

void ZDrovArdoPagePrivate::addToLayout(QWidget *widget)
{
    if (widget && stackedLayout->indexOf(widget) < 0)
        stackedLayout->addWidget(widget);
}

// A native window lies above everything that the main window's picture holds, whatever the order of the widgets: the
// container's would cover a widget in front of it that is drawn there, such as the loading widget.
void ZDrovArdoPagePrivate::hideCoveredContainer()
{
    const QWidget *front = stackedLayout->currentWidget();
    if (container && front && front != container && container->testAttribute(Qt::WA_NativeWindow)
        && !front->testAttribute(Qt::WA_NativeWindow))
        container->hide();
}

// The layout keeps every widget shown, so that the container's window stays as it is beneath the blank widget. A
// failure page that something else has replaced would stay there too behind the document, its controls in the order of
// Tab and before a screen reader while nobody sees them. The layout shows it again as it comes back to the front.
void ZDrovArdoPagePrivate::hideFailurePagesBehind()
{
    const QWidget *front = stackedLayout->currentWidget();
    for (QWidget *page :
         {static_cast<QWidget *>(crashWidget), crashAdapter, notFoundWidget, notFoundAdapter, customWidget}) {
        if (page && page != front)
            page->hide();
    }
}

// A widget without a window of its own that moves into a window that is already there leaves the windows of the native
// widgets below it in the window that it came from, which takes them down with it when it goes, behind the widgets'
// backs. Into a window that is yet to be made, they go as it is made.
void ZDrovArdoPagePrivate::adoptNativeWindows()
{
    const QWidget *native = q->nativeParentWidget();
    if (QWindow *target = native ? native->windowHandle() : nullptr)
        giveNativeWindows(q, native, target);
}

bool ZDrovArdoPagePrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == q && event->type() == QEvent::ParentChange)
        adoptNativeWindows();
    return QObject::eventFilter(watched, event);
}

void ZDrovArdoPagePrivate::makeCurrent(QWidget *widget)
{
    stackedLayout->setCurrentWidget(widget);
    widget->show();
}

void ZDrovArdoPage::showWidget(ContainerPageWidgetType type, const QVariantMap &args, bool newCrash)
{
    Private::log(QString("showWidget type:%1").arg(type));
    if (type != ClientWindow && type != LoadingWidget && type != BlankWidget)
        setFocus(Qt::OtherFocusReason);
    // A page of another document's tab goes in place of the window that shows a document, which would otherwise keep
    // the keyboard beneath it, also where the blank widget covers it for a moment. The blank widget itself only covers
    // the window while it moves or makes a document.
    const bool replacesClient = (type == LoadingWidget || type == CrashWidget || type == NotFoundWidget)
                                && containedWindow() && !d->container->isHidden();
    if (replacesClient)
        d->container->hide();
    d->currentWidgetType = type;
    // Left to the toolkit, the keyboard would go on to the next widget that takes it, such as a tab's close button,
    // which the next space would press.
    if (replacesClient && type == LoadingWidget)
        setFocus(Qt::OtherFocusReason);

    if (type != ClientWindow && containedWindow())
        d->setMultiClientOperable(Private::clientShownControl, false);

    switch (type) {
    case ClientWindow:
        d->showClientWindow();
        break;
    case LoadingWidget:
        d->showLoadingWidget(args);
        break;
    case BlankWidget:
        if (!d->blankWidget)
            d->initWidget(BlankWidget);
        d->makeCurrent(d->blankWidget);
        break;
    case CrashWidget:
        d->showCrashWidget(newCrash);
        break;
    case NotFoundWidget:
        d->showNotFoundWidget();
        break;
    case CustomWidget:
        d->showCustomWidget(args);
        break;
    case EmbeddedLoadingWidget:
        showEmbedDrovLoadingWidget(d->stackedLayout, type, args);
        break;
    case NothingShown:
        break;
    }
    // The page holds the keys for a document that has ended or gone, and a page is no control: a screen reader would
    // tell of nothing, and the next Tab would lead out of the page. Its first control has them instead, once the page
    // has been shown: before, its focus chain offers none.
    if ((type == CrashWidget || type == NotFoundWidget) && hasFocus()) {
        QMetaObject::invokeMethod(
            this,
            [this, type] {
                if (d->currentWidgetType == type && hasFocus())
                    notifyClientFocusNavigate(ZTabFocusChain::NavKeyTab);
            },
            Qt::QueuedConnection);
    }
}

void ZDrovArdoPagePrivate::showClientWindow()
{
    const ZDrovMainWindow *window = mainWindow();
    if (!q->containedWindow() || !window || !window->isVisible())
        return;
    // While documents close the window is not brought forward, yet it goes in place of a loading, crash or not-found
    // page that hides or covers it, or the tab in front would show that page and none would take it away again.
    if (q->isFileTurboLoad()) {
        if (container->isHidden() || stackedLayout->currentWidget() != container)
            makeCurrent(container);
        return;
    }
    makeCurrent(container);

    bool severalWindows = false;
    bool unused = false;
    drovApp->getMultiMainWindowStatus(&severalWindows, &unused);
    if (!severalWindows || window->isActiveWindow())
        activateClient();

    const ZDrovPage *currentPage = window->centralArea()->currentPage();
    if (!currentPage || ZDrovPage::isDocumentPage(currentPage->type()))
        setMultiClientOperable(clientShownControl, true);
    if ((drovApp->startupInfo()->getAppMode() & ZDrovStartup::EmbeddingMode) || drovApp->isDrovShelllessMode())
        container->sendClientShowActive(true);
}

void ZDrovArdoPagePrivate::activateClient()
{
    constexpr uint Active = 1;
    q->setClientActive(Active, 0, false);
}

void ZDrovArdoPagePrivate::showCrashWidget(bool newCrash)
{
    // The kind of failure may differ from the last time.
    initWidget(ZDrovArdoPage::CrashWidget);
    if (crashWidget) {
        stackedLayout->setCurrentWidget(crashWidget);
        crashWidget->showCrashPage(newCrash);
    } else if (crashAdapter) {
        stackedLayout->setCurrentWidget(crashAdapter);
        failurePages()->fillCrashAdapter(crashAdapter, newCrash);
    } else {
        showFailurePage(nullptr);
    }
}

void ZDrovArdoPagePrivate::showNotFoundWidget()
{
    QWidget *&page = isNewExceptionUiEnabled() ? notFoundAdapter : notFoundWidget;
    if (!page)
        initWidget(ZDrovArdoPage::NotFoundWidget);
    showFailurePage(page);
    if (page)
        failurePages()->fillNotFoundPage(page);
}

void ZDrovArdoPagePrivate::showCustomWidget(const QVariantMap &args)
{
    initWidget(ZDrovArdoPage::CustomWidget);
    if (!customWidget) {
        showFailurePage(nullptr);
        return;
    }
    const QString kind = args.value("widgetType").toString();
    if (kind == "exportfailed" || kind == "pluginloadfailed") {
        if (ZDrovMainWindow *window = mainWindow())
            window->setIsExportPdfFile(false);
    }
    const QPointer<Private> self(this);
    const auto retry = [self](const QString &id) {
        if (self)
            self->onRetryExportPdf(id);
    };
    const auto feedback = [self](const QString &id) {
        if (self)
            self->onFeedbackExportPdf(id);
    };
    failurePages()->showCustomPage(customWidget, stackedLayout, args, retry, feedback);
    for (int index = 0; index < stackedLayout->count(); ++index) {
        if (stackedLayout->widget(index) != customWidget)
            stackedLayout->widget(index)->hide();
    }
    if (QWidget *embedded = q->gainEmbedDrovLoadingWidget(false))
        embedded->hide();
}
