/*
 * Builds the pop-up panel of document kinds and hands the chosen one to the program's client
 * service. panelFor finds or makes the window's panel and renews its source; a click on a row goes
 * through create(), which hides the panel and calls createDocumentOfKind with that source.
 * Visibility is signalled from the show and hide events, so it is reported whatever caused the
 * change. The arrow keys arrive here because the rows ignore them, and moveFocus then moves
 * between the rows in m_rows order.
 */
#include "zcreatefilepanel.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/services/zclientsvrproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "zcreatedocumentkinds.h"

#include "zcreatefilerow.h"

#include "dozovov/theme/zlitestyle.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr char HideByKeyProperty[] = "hideByKeyPressed";
constexpr char ExpandStatusProperty[] = "panelWidgetExpandStatus";
constexpr char SourceKey[] = "source";
constexpr int PanelMargin = 6;
} // namespace

bool createDocumentOfKind(QWidget *requester, const QString &application, const QString &source)
{
    ZCoreApplication *app = ZCoreApplication::instance();
    ZClientSvrProxy *service = app ? app->clientService() : nullptr;
    if (!service)
        return false;
    service->createDocumentFromType(requester, application, source, false, {});
    // The result says that the request was handed over, not that a document was made.
    return true;
}

ZCreateFilePanel::ZCreateFilePanel(bool companyAccount, QWidget *mainWindow)
    : QFrame(mainWindow, Qt::Popup | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
{
    setObjectName("ZCreateFilePanel");
    setProperty("companyAccount", companyAccount);
    setProperty(ExpandStatusProperty, false);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    const int margin = ZLiteStyle::scaled(PanelMargin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    for (const ZCreateDocumentKind &kind : CreateDocumentKinds) {
        auto *row = new ZCreateFileRow(ZDrawHelper::loadFileIconBySuffix(kind.suffix), createDocumentLabel(kind), this);
        row->setObjectName(kind.objectName);
        const QString application = kind.application;
        connect(row, &QAbstractButton::clicked, this, [this, application] { create(application); });
        layout->addWidget(row);
        m_rows.append(row);
    }
}

ZCreateFilePanel *ZCreateFilePanel::panelFor(bool companyAccount, QWidget *mainWindow, const QVariantMap &params)
{
    if (!mainWindow)
        return nullptr;
    // Only direct children count, so a panel that belongs to a widget nested in the window is not
    // taken for its own.
    auto *own = mainWindow->findChild<ZCreateFilePanel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!own)
        own = new ZCreateFilePanel(companyAccount, mainWindow);
    // A reused panel still holds the source of the request before.
    own->setSource(params.value(SourceKey).toString());
    return own;
}

void ZCreateFilePanel::create(const QString &application)
{
    // Hidden first, as a visible pop-up keeps hold of the mouse and keyboard.
    hide();
    createDocumentOfKind(this, application, m_source);
}

bool ZCreateFilePanel::updateExpandWidgetStatus(bool)
{
    // This panel has no expanded form.
    return false;
}

void ZCreateFilePanel::notifyShowModalDialog(bool showModal)
{
    if (showModal)
        hide();
}

void ZCreateFilePanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    setProperty(HideByKeyProperty, false);
    // A panel shown again starts without a row reached, as a new one does.
    dozovov::clearFocusSilently(focusWidget());
    if (ZDrovCreateFilePanelProxy *proxy = drovApp ? drovApp->createFilePanelProxy() : nullptr) {
        proxy->assignPanelWidget(this);
        proxy->updateProperties(m_mainWindow, {{ZLiteUi::Prop_Source, m_source}});
    }
    emit sigPanelWidgetVisible(true, true, this);
}

void ZCreateFilePanel::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit sigPanelWidgetVisible(false, true, this);
}

void ZCreateFilePanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Set before hide(), so that it already holds when hideEvent emits the signal; the next
        // show clears it.
        setProperty(HideByKeyProperty, true);
        hide();
        return;
    case Qt::Key_Down:
        moveFocus(1);
        return;
    case Qt::Key_Up:
        moveFocus(-1);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ZCreateFilePanel::moveFocus(int step)
{
    if (m_rows.isEmpty())
        return;
    // The first key reaches the first row, or the last for Up; the others stop at the ends.
    const int at = m_rows.indexOf(qobject_cast<QAbstractButton *>(focusWidget()));
    // With three rows and none focused, at is -1: Down gives 0 and Up gives 2. From row 2, Down
    // gives qBound(0, 3, 2), which is 2 again.
    const int next = at < 0 ? (step > 0 ? 0 : m_rows.size() - 1) : qBound(0, at + step, m_rows.size() - 1);
    m_rows.at(next)->setFocus(Qt::TabFocusReason);
}
