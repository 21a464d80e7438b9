/*
 * Asks for acceptance of the licence, with a confirm button that follows the agree box. The
 * browser engine's state steers the content: an engine that is ready at once brings an
 * introduction, one that loads later brings the online agreement, or local texts when no address
 * is configured. Two web views share the work, one for the local wait and error pages and one for
 * the online agreement. Both start on a blank page, and a wanted page stays pending until that has
 * ended. Links in the agree sentence open the documents outside the dialog.
 */
#include "zxdroveuladlg.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/plugin/zxcefpluginstate.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "dozovov/widgets/followedlinks.h"
#include "dozovov/widgets/zlitelabel.h"
#include "os/userfile.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "startup/firstrun/agreementdocuments.h"
#include "startup/firstrun/zdroveulawebbridger.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>

namespace {

// Serves both as the href in the agree sentence and as the key by which
// onAgreementOrPolicyActivated() tells the links apart; PrivacyLink works the same way.
const QString LicenceLink = QStringLiteral("License");
// How the browser module makes the page views.
const QString ViewName = QStringLiteral("zal_eula_dialog");
const QString ViewImages = QStringLiteral("drovimg");
const QString BlankPage = QStringLiteral("about:blank");
// The local pages reach the bridge under this name.
const QString BridgeName = QStringLiteral("eula");
const QString PrivacyLink = QStringLiteral("Privacy");

bool isCustomPlatform()
{
    constexpr int CustomPlatformEdition = 2;
    return zrt::zcmc::intValue("CustomPlatform", "value") == CustomPlatformEdition;
}

// title() and agreeSentence() both ask this, so the policy is named in both places or in neither.
bool hasPrivacyPolicy()
{
    return !isCustomPlatform() && zrt::zcmc::support("CommonPrivacyProtectionPolicy")
           && !zrt::zcmc::support("KylinPlatform");
}

bool isOnlineOnly()
{
    return zrt::zcmc::support("ForceUseOnlineAgreement");
}

QString productName()
{
    return zrt::product::brandLogoString("BrandTolvaneOffice");
}

QString linkTo(const QString &target, const QString &text)
{
    const QColor color = ZDrawHelper::getColorFromTheme("CommonThemePalette", "zd-color-text-public");
    return QStringLiteral("<a style='text-decoration: none; color:%1;' href='%2'>%3</a>")
        .arg(color.name(), target, text);
}

// The logos of the online-only layout.
const QString BigLogo = QStringLiteral(":/brandlogo/icons/logo_big.svg");
const QString WordmarkLogo = QStringLiteral(":/brandlogo/icons/ardo_ardoofficelogo2023.svg");

// A brand that ships its logo as a file of that resource path gets it as it is drawn; otherwise the theme's icon of
// the file's name stands in, which follows the skin as the rest of the dialog does.
QIcon logoIcon(const QString &resource)
{
    if (QFileInfo::exists(resource))
        return QIcon(resource);
    // The path and the suffix are dropped: ":/brandlogo/icons/logo_big.svg" asks the theme for
    // "logo_big".
    return ZDrawHelper::loadIcon(QFileInfo(resource).completeBaseName());
}

QLabel *createLogo(const QString &resource, QSize size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QFileInfo(resource).completeBaseName());
    label->setPixmap(logoIcon(resource).pixmap(ZLiteStyle::dpiScaledSize(size), QIcon::Normal, QIcon::Off));
    return label;
}

} // namespace

ZxDrovEulaDlg::ZxDrovEulaDlg(QWidget *parent)
    : QDialog(parent)
    , m_layout(new QVBoxLayout(this))
    , m_textPages(new QStackedWidget(this))
    , m_bridge(new ZDrovEulaWebBridger(this))
{
    setObjectName("ZxDrovEulaDlg");
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(title());

    m_layout->setObjectName("verticalLayout");
    m_textPages->setObjectName("stackedWidget");
    m_layout->addWidget(m_textPages);
    // A stacked widget shows the first page added to it, so the licence text has to be added
    // before the privacy text.
    m_eulaText = addTextPage("pageEula", "tbEula");
    m_privacyText = addTextPage("pagePrivacy", "tbPrivacy");
    // Tab reaches the texts, which a screen reader names as the keys come.
    dozovov::setSpokenName(m_eulaText, tr("License Agreement"));
    dozovov::setSpokenName(m_privacyText, tr("Privacy Policy"));
    // The layout order is the order of these calls: text pages, the two view hosts, then the agree
    // row, so a view that is revealed stands above the row.
    m_local.host = addViewHost("widget_local");
    m_online.host = addViewHost("widget_onLine");
    m_layout->addLayout(createAgreeRow());

    auto *engine = new ZxCefPluginState(this);
    switch (engine->state()) {
    case ZxCefPluginState::Ready:
        createAgreementViews();
        showAgreementIntro();
        break;
    case ZxCefPluginState::Unavailable:
        break;
    default:
        // Until the engine reports in there are no views; onCefPluginLoaded() makes them and
        // chooses the content.
        connect(engine, &ZxCefPluginState::loaded, this, &ZxDrovEulaDlg::onCefPluginLoaded);
        break;
    }
    applyInitialSize();
}

QTextBrowser *ZxDrovEulaDlg::addTextPage(const QString &pageName, const QString &browserName)
{
    auto *page = new QWidget;
    page->setObjectName(pageName);
    auto *browser = new QTextBrowser;
    browser->setObjectName(browserName);
    dozovov::openLinksThroughSuite(browser);
    browser->document()->setDocumentMargin(ZLiteStyle::scaled(10));

    auto *layout = new QVBoxLayout(page);
    ZDrawHelper::resetLayout(layout);
    layout->addWidget(browser);
    // The stack takes over the page, and the page's layout has taken over the browser, so both are
    // deleted with the dialog.
    m_textPages->addWidget(page);
    return browser;
}

QWidget *ZxDrovEulaDlg::addViewHost(const QString &name)
{
    auto *host = new QWidget;
    host->setObjectName(name);
    // Nearly no room is taken until revealView() lifts this limit.
    host->setMaximumHeight(1);
    auto *layout = new QVBoxLayout(host);
    ZDrawHelper::resetLayout(layout);
    m_layout->addWidget(host);
    return host;
}

QHBoxLayout *ZxDrovEulaDlg::createAgreeRow()
{
    m_agreeBox = new QCheckBox;
    m_agreeBox->setObjectName("helpUsImproveCheckBox");
    // The keys alone must be able to agree, or a start without a mouse ends at the dialog; a click leaves the focus
    // where it was.
    m_agreeBox->setFocusPolicy(Qt::TabFocus);
    connect(m_agreeBox, &QCheckBox::toggled, this, &ZxDrovEulaDlg::switchBtnStatus);

    auto *label = new ZLiteLabel(agreeSentence());
    // The box shows no text of its own: a screen reader names it by the sentence beside it.
    dozovov::setSpokenName(m_agreeBox, QTextDocumentFragment::fromHtml(label->text()).toPlainText().simplified());
    if (isOnlineOnly()) {
        label->setFixedWidth(ZLiteStyle::scaled(540));
        label->setWordWrap(true);
    }
    // Tab reaches the agreement's links, and Enter follows the one that has the keys.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, &ZxDrovEulaDlg::onAgreementOrPolicyActivated);

    auto *declineButton = new QPushButton(tr("I &Decline"));
    declineButton->setObjectName("btnDecline");
    // Push buttons in a dialog are auto-default, so with the focus on this one Enter would
    // decline; switched off, Enter is left to the confirm button.
    declineButton->setAutoDefault(false);
    connect(declineButton, &QPushButton::clicked, this, &QDialog::reject);

    m_confirmButton = new QPushButton(tr("I &Confirm"), this);
    m_confirmButton->setObjectName("btnAccept");
    m_confirmButton->setDefault(true);
    // The box starts unticked and sends no toggled() until it changes, so the button's first state
    // has to be set by hand.
    m_confirmButton->setEnabled(false);
    connect(m_confirmButton, &QPushButton::clicked, this, &ZxDrovEulaDlg::accept);

    auto *row = new QHBoxLayout;
    row->setObjectName("horizontalLayout");
    row->setSpacing(0);
    row->addWidget(m_agreeBox);
    row->addSpacing(ZLiteStyle::scaled(4));
    row->addWidget(label);
    row->addStretch();
    for (QPushButton *button : {declineButton, m_confirmButton}) {
        row->addSpacing(ZLiteStyle::scaled(8));
        row->addWidget(button);
    }
    return row;
}

QString ZxDrovEulaDlg::title()
{
    if (isCustomPlatform())
        return tr("Custom Platform Edition Software License Agreement");
    return (hasPrivacyPolicy() ? tr("%1 Software License Agreement and Privacy Policy")
                               : tr("%1 Software License Agreement"))
        .arg(productName());
}

QString ZxDrovEulaDlg::agreeSentence()
{
    const QString agreed = isCustomPlatform() ? tr("Have read and agreed to Custom Platform Edition Software")
                                              : tr("Have read and agreed to %1 Software").arg(productName());
    const bool privacy = hasPrivacyPolicy();
    // The four parts go in through a single arg() call, so a percent sign followed by a digit
    // within one part is not taken for a placeholder. Without a privacy policy the last two are
    // empty, and rich text does not show the spare blanks.
    return QStringLiteral("<html><p style='margin:0; padding:0;'>%1 %2 %3 %4</p></html>")
        .arg(agreed.toHtmlEscaped(), linkTo(LicenceLink, tr("License Agreement")), privacy ? tr("and") : QString(),
             privacy ? linkTo(PrivacyLink, tr("Privacy Policy")) : QString());
}

void ZxDrovEulaDlg::applyInitialSize()
{
    m_layout->setSpacing(ZLiteStyle::scaled(12));
    // The online-only layout leaves room above its logos; the other keeps the layout's own margins.
    if (isOnlineOnly()) {
        m_layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(16, 76, 16, 16));
        resize(ZLiteStyle::dpiScaledSize(750, 398));
    } else {
        resize(ZLiteStyle::dpiScaledSize(524, 160));
    }
}

// The button follows the box's state once it has changed, not a press: a press released outside the box would enable
// the button while the box stays unticked.
void ZxDrovEulaDlg::switchBtnStatus()
{
    m_confirmButton->setEnabled(m_agreeBox->isChecked());
}

void ZxDrovEulaDlg::accept()
{
    // The base call ends exec() but does not destroy the dialog, so the box can still be read
    // afterwards. The key written here is another than the one ensureEulaAccepted() writes.
    QDialog::accept();
    zrt::ZCommonSettings().setValue("UserInfo/ACUPI", m_agreeBox->isChecked());
}

void ZxDrovEulaDlg::onAgreementOrPolicyActivated(const QString &link)
{
    if (link == LicenceLink)
        clickLicenseAgreementSlot();
    else if (link == PrivacyLink)
        clickPrivacyAgreementSlot();
}

void ZxDrovEulaDlg::clickLicenseAgreementSlot()
{
    AgreementDocuments::openLicence();
}

void ZxDrovEulaDlg::clickPrivacyAgreementSlot()
{
    AgreementDocuments::openPrivacyPolicy();
}

void ZxDrovEulaDlg::createAgreementViews()
{
    for (AgreementView *view : {&m_local, &m_online}) {
        // A view that has its creator is under way or made already, so a repeated call creates
        // nothing twice.
        if (view->creator)
            continue;
        view->creator = new ZDrovBrowserCreator;
        view->creator->setParent(this);
        // Connected before the creation is asked for, so that a success reported during that call
        // is not missed. The lambda captures a pointer to a member of the dialog, which stays
        // valid because the dialog is also the connection's context.
        connect(view->creator, &ZDrovBrowserCreator::createSucceeded, this,
                [this, view](ZDrovBrowserWidgetBase *browser) { onViewCreated(*view, browser); });
        CreateDrovBrowserWidget(view->host, view->creator, ZDrovBrowserType::Plain, ViewImages, ViewName,
                                ZxJsApiHandlerObject);
    }
}

void ZxDrovEulaDlg::onViewCreated(AgreementView &view, ZDrovBrowserWidgetBase *browser)
{
    // The first browser is kept; a report without one, or a further one for the same view, changes
    // nothing.
    if (!browser || view.browser)
        return;
    view.browser = browser;
    // The handler object is asked for while the view is made, inside finishSetup().
    if (&view == &m_local)
        connect(browser, &ZDrovBrowserWidgetBase::creatingApi, this, &ZxDrovEulaDlg::onBridgeWanted,
                Qt::DirectConnection);
    browser->beginSetup(false);
    // The address must be in place before finishSetup() makes the view. The end of this blank page
    // is the signal that the view can take a real one.
    browser->setStartupUrl(BlankPage);
    browser->finishSetup(true);
    view.host->layout()->addWidget(browser);
    browser->setGeometry(0, 0, view.host->width(), view.host->height());
    // loadPage() may have revealed the view before its browser existed; the browser catches up
    // with that here.
    browser->setVisible(view.revealed);

    ZxWebViewContainer *container = browser->webViewContainer();
    if (!container)
        return;
    // The online view's results reach onLoadFinished() before the blank page's end starts the page it waits for.
    if (&view == &m_online)
        connect(container, &ZxWebViewContainer::loadFinished, this, &ZxDrovEulaDlg::onLoadFinished);
    connect(container, &ZxWebViewContainer::loadFinished, this, [this, &view] { onViewStarted(view); });
}

void ZxDrovEulaDlg::onBridgeWanted(ZxWebViewContainer *container, QObject **api)
{
    if (!container || !api)
        return;
    // Owned by the container, so it goes with the page view, while the bridge it calls belongs to
    // the dialog. The result is handed back through api, which is why the connection to this slot
    // is direct.
    auto *object = new ZxWebViewAsynJSObject(container, container);
    object->setHandler(BridgeName, m_bridge);
    *api = object;
}

void ZxDrovEulaDlg::onViewStarted(AgreementView &view)
{
    // loadFinished comes again for later pages; the exchange lets the first one through, which is
    // the blank page's, and turns the others away.
    if (std::exchange(view.started, true))
        return;
    loadPending(view);
}

void ZxDrovEulaDlg::loadPage(AgreementView &view, const QUrl &url)
{
    // A page that the installation lacks leaves the view as it is.
    if (url.isEmpty() || !url.isValid())
        return;
    // A page that still waits is replaced, so the last one asked for wins. If the view has not
    // started, loadPending() returns without loading and onViewStarted() calls it again.
    view.pending = url;
    revealView(view);
    loadPending(view);
}

void ZxDrovEulaDlg::loadPending(AgreementView &view)
{
    ZxWebViewContainer *container = view.browser ? view.browser->webViewContainer() : nullptr;
    // Three things must come together: a container, a blank page that has ended, and a page to
    // load. They can arrive in any order, since both loadPage() and onViewStarted() lead here.
    if (!container || !view.started || view.pending.isEmpty())
        return;
    // Set before load(), so that onLoadFinished() takes the next result for the agreement's and
    // not for the blank page's. The exchange then empties the pending address, so one request
    // loads once.
    view.navigated = true;
    container->load(std::exchange(view.pending, QUrl()));
}

// The hosts are a pixel high while they show nothing; a view that shows a page takes the text's place.
void ZxDrovEulaDlg::revealView(AgreementView &view)
{
    m_textPages->hide();
    view.host->setMaximumHeight(QWIDGETSIZE_MAX);
    // The view gets the spare height that the hidden text pages leave.
    m_layout->setStretchFactor(view.host, 1);
    view.revealed = true;
    if (view.browser)
        view.browser->show();
}

void ZxDrovEulaDlg::loadLocalPage(const QString &fileName)
{
    // The wait and error pages are there to be seen, also after the introduction hid their host.
    const QString path = zrt::i18n::getFilePath(fileName);
    if (path.isEmpty())
        return;
    // The host is shown even if the page cannot load yet; the page follows once the view has
    // started.
    m_local.host->show();
    loadPage(m_local, QUrl::fromLocalFile(path));
}

void ZxDrovEulaDlg::hideViewHosts()
{
    m_local.host->hide();
    m_online.host->hide();
}

void ZxDrovEulaDlg::showAgreementIntro()
{
    hideViewHosts();
    m_eulaText->setPlainText(tr("Thank you for choosing %1. Please read and agree to the %2 License Agreement and "
                                "Privacy Policy below before using the software.")
                                 .arg(zrt::product::brandLogoString("BrandArdoOffice"), productName()));
}

void ZxDrovEulaDlg::onCefPluginLoaded(bool loaded)
{
    // When the engine fails to load, no views are made.
    if (!loaded)
        return;
    createAgreementViews();
    const QString url = zrt::zcmc::value("EmbeddedEULA", "url");
    if (url.isEmpty())
        return loadLocalAgreementTexts();

    m_eulaText->hide();
    // loadPage() lifts this host's height limit and shows the browser in it, but not the host
    // itself. It therefore stays hidden behind the wait page until onLoadFinished() reports
    // success.
    m_online.host->hide();
    loadLocalPage("resource/eula/wait.html");
    loadPage(m_online, QUrl(url));
}

void ZxDrovEulaDlg::onLoadFinished(bool ok)
{
    // The blank page that the view starts on is not the agreement.
    if (!m_online.navigated)
        return;
    if (!ok)
        return loadLocalPage("resource/eula/error.html");
    // The two hosts change places: the wait page goes and the agreement comes. After a failure the
    // error page loads in the local view, where the wait page was.
    m_local.host->hide();
    m_online.host->show();
}

void ZxDrovEulaDlg::loadLocalAgreementTexts()
{
    hideViewHosts();
    // The online-only layout shows logos instead of texts and reads no files.
    if (isOnlineOnly())
        return showLogos();

    QFile agreement;
    QFile privacy;
    const auto open = [](QFile &file, const QString &path) {
        return os::openUserFile(file, path) == os::UserFileState::Opened;
    };
    // Both files are needed: if either does not open, the notice appears and neither text is set.
    if (!open(agreement, zrt::i18n::getFilePath("EULA_linux.html"))
        || !open(privacy, zrt::i18n::getFilePath("Privacy_Linux.html")))
        return showMissingAgreement();

    // Pictures that the agreement names by a relative path are looked for in the folder of the
    // first file found. The path is set ahead of setHtml(), so it is known when the document asks
    // for them.
    if (const QStringList pictures = zrt::i18n::getAllMuiFilePaths("DesignScience.png"); !pictures.isEmpty())
        m_eulaText->setSearchPaths({QFileInfo(pictures.first()).absolutePath()});
    m_eulaText->setHtml(QString::fromUtf8(agreement.readAll()));
    m_privacyText->setHtml(QString::fromUtf8(privacy.readAll()));
}

void ZxDrovEulaDlg::showLogos()
{
    m_textPages->hide();
    // The indexes count from the top: logo, gap, wordmark, stretch. The items already in the
    // layout move down by four places, so the agree row stays at the bottom. A second call would
    // insert a second set.
    m_layout->insertWidget(0, createLogo(BigLogo, {196, 119}, this), 0, Qt::AlignHCenter);
    m_layout->insertSpacing(1, ZLiteStyle::scaled(35));
    m_layout->insertWidget(2, createLogo(WordmarkLogo, {236, 32}, this), 0, Qt::AlignHCenter);
    m_layout->insertStretch(3);
}

void ZxDrovEulaDlg::showMissingAgreement()
{
    m_confirmButton->setEnabled(false);
    const QString site = zcoreApp ? zcoreApp->getDomainMgr()->getDomainUrl("root") : QString();
    // The link carries a full address, unlike those of the agree sentence, and is followed by the
    // text browser set up in addTextPage().
    m_eulaText->setHtml(
        tr("Missing EULA, this means you are using an incomplete product.<br/>Please get a new one from ")
        + linkTo(site + "/privacy/policies/eula/ardo365?lang=en-US", tr("offical website"))
        + tr(", and don't modify it."));
}
