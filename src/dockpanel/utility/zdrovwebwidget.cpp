#include "zdrovwebwidget.h"

#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"

#include <QVBoxLayout>

namespace {

constexpr char AppId[] = "zdrov_web_widget";
constexpr int ShadowWidth = 10;
constexpr int ShadowRadius = 4;
// The browser option that the utility window asks for: a frameless page that sizes with its window.
constexpr int UtilityWindowFlag = 8192;

} // namespace

ZDrovWebWidget::ZDrovWebWidget(QWidget *parent)
    : ZxUtilWebWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *shadow = new ZLiteShadowBorder(this, this, false, int(ZLiteStyle::dpiScaled(ShadowWidth)));
    shadow->setRadius(int(ZLiteStyle::dpiScaled(ShadowRadius)));
}

ZDrovWebWidget::~ZDrovWebWidget()
{
    delete m_creator;
}

ZxUtilWebWidgetFactoryBase *ZDrovWebWidget::factory()
{
    static ZxUtilWebWidgetFactory<ZDrovWebWidget> factory;
    return &factory;
}

void ZDrovWebWidget::init()
{
    delete m_creator;
    m_creator = new ZDrovBrowserCreator;
    connect(m_creator, &ZDrovBrowserCreator::createSucceeded, this, &ZDrovWebWidget::onCreateSucceeded);
    CreateDrovBrowserWidget(this, m_creator, AppId, ZxJsApiHandlerObject);
    ZxUtilWebWidget::init();
}

void ZDrovWebWidget::onCreateSucceeded(ZDrovBrowserWidgetBase *browser)
{
    if (!browser)
        return;
    m_browser = browser;
    browser->beginSetup(false);
    browser->setStartupUrl(startupUrl());
    connect(browser, &ZDrovBrowserWidgetBase::creatingApi, this, &ZDrovWebWidget::onCreatingApi, Qt::DirectConnection);
    connect(browser, &ZDrovBrowserWidgetBase::browserCreated, this, &ZDrovWebWidget::onBrowserCreated);
    browser->setBrowserFlag(UtilityWindowFlag, true);
    browser->finishSetup(true);

    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(browser);
    outer->addLayout(inner);
    delete layout();
    setLayout(outer);
}

void ZDrovWebWidget::onCreatingApi(ZxWebViewContainer *container, QObject **api)
{
    if (api && container)
        *api = new ZDrovCommonJSAPI(container);
}

// The window sizes to its page, which then needs no scroll bars.
void ZDrovWebWidget::onBrowserCreated()
{
    if (ZxWebViewContainer *view = m_browser ? m_browser->webViewContainer() : nullptr)
        view->disableScrollBar(true);
}
