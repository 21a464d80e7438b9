#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/gaussianblur.h"
#include "mainwindow/header/zdrovwindowtitlebuttongroup.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "zdrovaero.h"
#include "zdrovcentralarea.h"

namespace {

/// The counterpart of QEvent::EmbeddingControl.
constexpr auto LeaveEmbeddingEvent = QEvent::Type(252);

ZDrovAero *aero()
{
    return drovApp ? drovApp->aero() : nullptr;
}

} // namespace

bool ZDrovMainWindow::isEmbedding() const
{
    return d->embedding;
}

void ZDrovMainWindow::setEmbedding(bool embedding)
{
    if (std::exchange(d->embedding, embedding) == embedding)
        return;
    if (QWidget *buttons = d->headerBar->rightCorner()) {
        d->headerBar->setDisableNCHitTest(embedding);
        buttons->setVisible(!embedding);
    }
    QEvent notice(embedding ? QEvent::EmbeddingControl : LeaveEmbeddingEvent);
    QCoreApplication::sendEvent(this, &notice);
    // The border is all the frame that the window has; the resize edges go with it.
    updateShadowForceHideState(embedding);
}

void ZDrovMainWindow::setPreviewMode(bool preview)
{
    for (const ZDrovPage *page : d->centralArea->pages()) {
        if (page && page->subPages())
            clientFor(page->type())->notifySetPreviewMode(preview, {this, {}, {}, "ZDrovMainWindow::setPreviewMode"});
    }
}

bool ZDrovMainWindow::isBlockWindowStateChangeNotifyArdo() const
{
    return d->blockWindowStateChangeNotify;
}

void ZDrovMainWindow::setBlockWindowStateChangeNotifyArdo(bool block)
{
    d->blockWindowStateChangeNotify = block;
}

void ZDrovMainWindow::addDisableUpdate()
{
    ZxLoggerLite::writeInfo("ZDrovClose", QString("ZDrovMainWindow::addDisableUpdate %1").arg(d->disableUpdateCount));
    if (++d->disableUpdateCount == 1)
        setUpdatesEnabled(false);
}

void ZDrovMainWindow::releaseDisableUpdate()
{
    ZxLoggerLite::writeInfo("ZDrovClose",
                            QString("ZDrovMainWindow::releaseDisableUpdate %1").arg(d->disableUpdateCount));
    if (d->disableUpdateCount-- != 1)
        return;
    setUpdatesEnabled(true);
    // The toolkit drops a repaint that falls due during the suspension, yet takes it for pending and asks for no other.
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void ZDrovMainWindow::startGlobalContentTransition(const QRect &globalRect, bool forward)
{
    d->_startContentTransition({mapFromGlobal(globalRect.topLeft()), globalRect.size()}, forward);
}

void ZDrovMainWindow::endGlobalContentTransition(const QRect &globalRect)
{
    d->_endContentTransition({mapFromGlobal(globalRect.topLeft()), globalRect.size()});
}

void ZDrovMainWindowPrivate::_startContentTransition(const QRect &rect, bool forward)
{
    if (closing || !q->isVisible() || q->isMinimized() || !q->isActiveWindow() || subPageDragged)
        return;
    _ensureContentTransitionListeners();
    emit q->contentAboutToUpdate(_calculateAvailRestrictedRect(rect), forward);
}

void ZDrovMainWindowPrivate::_endContentTransition(const QRect &rect)
{
    if (!aero() || !aero()->hasStandaloneWindow(q))
        return;
    _ensureContentTransitionListeners();
    emit q->contentUpdated(_calculateAvailRestrictedRect(rect));
}

void ZDrovMainWindowPrivate::_ensureContentTransitionListeners()
{
    if (aero())
        aero()->tryLoadContentTransitionSupporter();
}

void ZDrovMainWindow::presetWindowEffects()
{
    _resetAeroEffect();
}

void ZDrovMainWindowPrivate::ensureGaussianBlurEffect()
{
    if (!blurSupport)
        blurSupport = gaussianblur::createFakeGaussianBlurSupport(q);
}

void ZDrovMainWindowPrivate::onCloseBtnStateChanged()
{
    if (const ZDrovWindowTitleButtonGroup *buttons = headerBar->rightCorner())
        q->updateShadowCornerIntrusion(true, buttons->closeButtonBackgroundColor());
}
