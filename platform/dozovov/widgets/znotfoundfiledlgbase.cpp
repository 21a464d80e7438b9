/*
 * Builds a dialog with a single Close button and a row of links, and passes each choice on to a
 * pure virtual of the derived class. The Close button and onCloseButtonClicked() both end in
 * doClose(), so closing is handled in one place.
 */
#include "znotfoundfiledlgbase.h"

#include "metrics_p.h"
#include "zlitebutton.h"
#include "zliteclickablelabel.h"

#include <QBoxLayout>

ZNotFoundFileDlgBase::ZNotFoundFileDlgBase(const QString &title, const QString &message, const QString &filePath,
                                           IconType iconType, QWidget *parent)
    : ZLiteContentDlg(parent, iconType)
    , m_filePath(filePath)
{
    setTitleHitTest(true);
    setTitle(title);
    setContent(message);
    setButtonText(CancelButton, tr("Close"));
    setOnlyButton(CancelButton);
    // Drops the connections that the button already has to this dialog, so that a click runs
    // doClose() alone. It has to precede the connect below, which it would otherwise undo.
    button(CancelButton)->disconnect(this);
    connect(button(CancelButton), &QAbstractButton::clicked, this, &ZNotFoundFileDlgBase::doClose);

    auto *links = new QWidget;
    auto *row = new QHBoxLayout(links);
    row->setContentsMargins({});
    row->setSpacing(zlite::scaled(20));
    const auto addLink = [&](const QString &text, void (ZNotFoundFileDlgBase::*action)()) {
        auto *link = new ZLiteClickableLabel(text, links);
        link->setUnderlineMode(ZLiteClickableLabel::StyleOnHover);
        // The action points to a virtual method, so a click runs the derived class's version.
        connect(link, &ZLiteClickableLabel::labelClicked, this, action);
        row->addWidget(link);
        return link;
    };
    addLink(tr("Open folder"), &ZNotFoundFileDlgBase::openFilePath);
    m_backupLink = addLink(tr("View backups"), &ZNotFoundFileDlgBase::viewBackup);
    m_recoverLink = addLink(tr("Recover file"), &ZNotFoundFileDlgBase::recoverFile);
    row->addStretch();
    m_backupLink->hide();
    setCustomContentWidget(links);
}

void ZNotFoundFileDlgBase::setBackupEnable(bool enabled)
{
    m_backupLink->setVisible(enabled);
    fitToContent();
}

void ZNotFoundFileDlgBase::setRecoverEnable(bool enabled)
{
    m_recoverLink->setVisible(enabled);
    fitToContent();
}

void ZNotFoundFileDlgBase::onCloseButtonClicked()
{
    doClose();
}
