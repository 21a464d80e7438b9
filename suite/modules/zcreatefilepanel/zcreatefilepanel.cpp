#include "zcreatefilepanel.h"

#include "app/zdrovapplication.h"
#include "dozovov/services/zclientsvrproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "zcreatedocumentkinds.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr char HideByKeyProperty[] = "hideByKeyPressed";
constexpr char ExpandStatusProperty[] = "panelWidgetExpandStatus";
constexpr char SourceKey[] = "source";
} // namespace

bool createDocumentOfKind(QWidget *requester, const QString &application, const QString &source)
{
    ZCoreApplication *app = ZCoreApplication::instance();
    ZClientSvrProxy *service = app ? app->clientService() : nullptr;
    if (!service)
        return false;
    service->createDocumentFromType(requester, application, source, false, {});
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
    for (const ZCreateDocumentKind &kind : CreateDocumentKinds) {
        auto *row = new QPushButton(createDocumentLabel(kind), this);
        row->setObjectName(kind.objectName);
        row->setFlat(true);
        row->setIcon(ZDrawHelper::loadFileIconBySuffix(kind.suffix));
        row->setStyleSheet("text-align: left; padding: 6px 24px 6px 8px;");
        const QString application = kind.application;
        connect(row, &QPushButton::clicked, this, [this, application] { create(application); });
        layout->addWidget(row);
    }
}

ZCreateFilePanel *ZCreateFilePanel::panelFor(bool companyAccount, QWidget *mainWindow, const QVariantMap &params)
{
    if (!mainWindow)
        return nullptr;
    auto *own = mainWindow->findChild<ZCreateFilePanel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!own)
        own = new ZCreateFilePanel(companyAccount, mainWindow);
    own->setSource(params.value(SourceKey).toString());
    return own;
}

void ZCreateFilePanel::create(const QString &application)
{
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
    if (event->key() == Qt::Key_Escape) {
        setProperty(HideByKeyProperty, true);
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}
