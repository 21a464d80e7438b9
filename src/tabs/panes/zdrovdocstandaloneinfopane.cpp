#include "zdrovdocstandaloneinfopane.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "filepanedocument.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "os/paths.h"
#include "util/system/zdrovwindowtool.h"
#include "util/widgets/remindertip.h"
#include "util/widgets/zautowraplabel.h"
#include "zdrovtabfilepane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int ShadowAlpha = 80;
constexpr auto PopupFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

} // namespace

ZDrovDocStandaloneInfoPane::ZDrovDocStandaloneInfoPane(QWidget *parent)
    : ZDelayShowWidget(parent)
{
    initUi();
}

ZDrovDocStandaloneInfoPane *ZDrovDocStandaloneInfoPane::create(ZDrovStandaloneWindowHeaderbar *header)
{
    return new ZDrovDocStandaloneInfoPane(header);
}

void ZDrovDocStandaloneInfoPane::setAnchor(ZDrovStandaloneWindowHeaderbar *header)
{
    if (m_anchor != header)
        hide();
    m_anchor = header;
    watchAnchor(header);
}

ZDrovStandaloneWindowHeaderbar *ZDrovDocStandaloneInfoPane::anchor() const
{
    return m_anchor;
}

void ZDrovDocStandaloneInfoPane::initUi()
{
    m_margin = ZLiteStyle::scaled(ShadowMargin);
    ZLiteStyle::stylizePopup(this, style(), true, m_margin, ShadowAlpha, int(PopupFlags), {});
    setFixedWidth(ZLiteStyle::scaled(ContentWidth) + 2 * m_margin);
    m_filePane = new ZDrovTabFilePane(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins() + m_margin);
    layout->addWidget(m_filePane);
    if (dozovov::isAccessibilityKeyboardEnabled())
        m_filePane->setFocusPolicy(Qt::TabFocus);
    // Its links follow the header's information button in the order of Tab.
    ZReminderTip::offer(this, [this]() -> QWidget * { return m_anchor.data(); });
}

bool ZDrovDocStandaloneInfoPane::updateContent()
{
    ZDrovArdoSubPage *document = m_anchor ? m_anchor->getArdoSubPage() : nullptr;
    if (!document)
        return false;
    const QString path = document->getDocPath();
    attachFilePaneDocument(m_filePane, m_shownDocument, document);

    const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
    QMap<QString, QString> record = states ? states->getItemData(os::pathKey(path)) : QMap<QString, QString>();
    bool failed = false;
    const QString status = document->unopenedStatus(&failed);
    if (!record.isEmpty()) {
        record.insert("isCooperated", document->isCooperated() ? "1" : "0");
        m_filePane->setFileInfo(record);
    } else if (!status.isEmpty()) {
        m_filePane->setUnopenedFile(document->windowTitle(), status, failed);
    } else if (!path.isEmpty() && !document->isNewCreate()) {
        m_afterSaveMode = true;
        m_filePane->setLocalFile(document->windowTitle(), path, true);
    } else {
        m_filePane->setNewFile(document->windowTitle());
    }
    connect(m_filePane, &ZDrovTabFilePane::contentChanged, this, &ZDrovDocStandaloneInfoPane::onContentChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    return true;
}

void ZDrovDocStandaloneInfoPane::doShow()
{
    watchApplication();
    if (!updateContent())
        return;
    if (m_anchor)
        m_anchor->postCollectClick("properties");
    if (m_afterSaveMode && !(QApplication::activeWindow() && QApplication::activeWindow()->isActiveWindow()))
        return;
    showAtAnchor();
}

void ZDrovDocStandaloneInfoPane::updatePosition()
{
    if (!m_anchor)
        return;
    const QRect header(m_anchor->mapToGlobal(QPoint()), m_anchor->size());
    const QPoint below(header.left() + header.width() - width() - m_margin,
                       header.top() + header.height() - m_margin + GapBelowHeader);
    move(placeOnScreen(header, below, size(), m_margin, GapBelowHeader));
}

bool ZDrovDocStandaloneInfoPane::isCursorOver()
{
    if (QApplication::mouseButtons() != Qt::NoButton)
        return false;
    // The shadow around the box lies over the header bar; a pointer there is not on the pane.
    const QRect box(mapToGlobal(QPoint(m_margin, m_margin)), size() - 2 * QSize(m_margin, m_margin));
    return box.contains(QCursor::pos());
}

bool ZDrovDocStandaloneInfoPane::setSubPage(ZDrovStandaloneWindowHeaderbar *header, QString &fileName, QString &path)
{
    if (!header || !m_filePane)
        return false;
    setAnchor(header);
    if (!updateContent())
        return false;
    const ZAutoWrapLabel *nameLabel = m_filePane->fileNameLabel();
    const ZLiteClickableLabel *pathLabel = m_filePane->pathLabel();
    fileName = nameLabel ? nameLabel->sourceText() : QString();
    path = pathLabel ? pathLabel->text() : QString();
    return m_filePane->showsDirectory();
}

void ZDrovDocStandaloneInfoPane::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_popupMode == KeyboardMode)
        closeByKeyboard();
    ZDelayShowWidget::keyPressEvent(event);
}

void ZDrovDocStandaloneInfoPane::closeByKeyboard()
{
    if (m_anchor) {
        // With the server's time: a window manager refuses a request stamped with an earlier one than its own last
        // change of the activation.
        ZDrovWindowTool::bringToFront(m_anchor);
        m_anchor->setFocus(Qt::ActiveWindowFocusReason);
    }
    hide();
}

bool ZDrovDocStandaloneInfoPane::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard's pane shows while the focus stays on the information button, so the Escape that closes it goes
    // to the header bar's window and not to the pane.
    if (event->type() == QEvent::KeyPress && m_popupMode == KeyboardMode && isVisible() && m_anchor
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        const auto *receiver = qobject_cast<QWidget *>(watched);
        if (receiver && receiver->window() == m_anchor->window()) {
            closeByKeyboard();
            return true;
        }
    }
    return ZDelayShowWidget::eventFilter(watched, event);
}

void ZDrovDocStandaloneInfoPane::leaveEvent(QEvent *event)
{
    if (m_popupMode == KeyboardMode)
        hide();
    else
        delayHide();
    ZDelayShowWidget::leaveEvent(event);
}

void ZDrovDocStandaloneInfoPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    ZDrawHelper::drawBackGround(&painter, rect().adjusted(m_margin, m_margin, -m_margin, -m_margin),
                                QStringLiteral("ZDrovDocTabStatusPane"), &option);
}

void ZDrovDocStandaloneInfoPane::onContentChanged()
{
    updateGeometry();
    adjustSize();
}
