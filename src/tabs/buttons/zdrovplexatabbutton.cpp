/*
 * Runs the store's tab-bar button: its title and visibility, the click that opens the store page,
 * its context menu, and a hover tip that comes from a separately loaded library. Settings in the
 * "zplexapage" group are the meeting point: updateLantrelConfig writes the remote title and
 * visibility there, while init and setVisible read them back. A changed remote title is therefore
 * stored first and shown by the next init. The free functions at the end hold the user's show
 * setting, the statistics and the module lookup, and the controller uses some of them before any
 * button exists.
 */
#include "zdrovplexatabbutton.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovstartup.h"
#include "tabs/menus/zplexafakebtntabmenu.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QPointer>

namespace {

constexpr qint64 PlexaGroup = 11751;
const QString Group = QStringLiteral("zplexapage");
const QString ShowKey = QStringLiteral("plexaTabShow");
const QString TitleKey = QStringLiteral("plexaPageTitlePreview");
const QString TitleVisibleKey = QStringLiteral("plexaPageTitleVisible");
const QString EntryId = QStringLiteral("app/plexashop");
const QString ClickEvent = QStringLiteral("plexa_pcmall_click");
const QString DisplayEvent = QStringLiteral("plexa_pcmall_display");
constexpr char PlexaModule[] = "zplexapage";
constexpr char HoverTipEntry[] = "createHoverTip";

using CreateHoverTip = void (*)(QWidget *button);

bool isI18nSwitchOn()
{
    return zrt::zcmc::support("PlexaShopI18NSwitch");
}

void postClick(const QString &element)
{
    QHash<QString, QString> params = {{"page_element", element}};
    postPlexaStatistic(ClickEvent, params);
}

// The store's page library, once per process; null while it cannot be loaded.
CreateHoverTip &hoverTipFunction()
{
    // Returned by reference so that createHoverTip can fill it in. A failed load leaves it null,
    // and the next hover or keyboard focus tries again.
    static CreateHoverTip function = nullptr;
    return function;
}

} // namespace

ZDrovPlexaTabButton::ZDrovPlexaTabButton(QWidget *parent, const QString &text)
    : ZDrovPlexaTabButtonBase(parent)
{
    // Virtual dispatch inside a constructor stops at this class, so an init override in a derived
    // class would not run from here.
    init(text);
}

ZDrovPlexaTabButton::~ZDrovPlexaTabButton() = default;

void ZDrovPlexaTabButton::init(const QString &text)
{
    ZDrovPlexaTabButtonBase::init(text);
    m_text = text;
    setText(text);

    const bool i18n = isI18nSwitchOn();
    // The default depends on the switch: shown without PlexaShopI18NSwitch, hidden with it, until
    // a stored plexaPageTitleVisible overrides either.
    bool titleVisible = !i18n;
    QString title;
    zrt::ZPluginsSettings settings;
    settings.beginGroup(Group);
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (lantrel && i18n) {
        const QString cached = settings.value(ZLantrel::i18nFieldName(TitleKey)).toString();
        if (!cached.isEmpty())
            title = lantrel->getI18nCacheFromConfigCenter(cached);
    } else {
        // Also reached with the switch on but no ZLantrel instance; the plain title key is then
        // the source.
        title = settings.value(TitleKey).toString();
    }
    if (settings.contains(TitleVisibleKey))
        titleVisible = settings.value(TitleVisibleKey).toBool();
    const bool hidden = !i18n && zrt::zentrycontrol::isEntryNeedHide(EntryId, {});
    settings.endGroup();
    // An empty title means nothing usable was stored, and the caller's text stays.
    if (!title.isEmpty()) {
        m_text = title;
        setText(title);
    }
    setVisible(!hidden && titleVisible);

    // The watch callback may be called after the button is gone; the guarded pointer then reads
    // null and the call does nothing.
    const QPointer<ZDrovPlexaTabButton> self = this;
    zrt::zentrycontrol::addWatch({EntryId, this,
                                  [self](bool hide, const QString &entry, const QString &reason) {
                                      if (self)
                                          self->onEntryControlUpdate(hide, entry, reason);
                                  }},
                                 true);
    setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("ZDrovPlexaTabButton"));
    initLantrel();
}

void ZDrovPlexaTabButton::initLantrel()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    // The watch is registered before the check below, so a configuration that is not ready yet
    // still arrives through onVornConfigNotify.
    lantrel->addWatch(ZLantrel::DefaultProject, PlexaGroup, this, &ZDrovPlexaTabButton::onVornConfigNotify);
    if (lantrel->hasInitFinished())
        updateLantrelConfig();
}

void ZDrovPlexaTabButton::handleClicked()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    // Each link of this chain may be missing, and a null at any point ends the click without
    // opening a page.
    ZDrovPage *page = area ? area->addPage(ZDrovPage::pagePlexa, {}, {}) : nullptr;
    if (!page)
        return;
    page->setProperty("plexapage_fromfaketab", true);
    const QJsonObject detail{{"client_entrance", m_entrance.isEmpty() ? QStringLiteral("ardotab") : m_entrance}};
    // The call is queued, so it runs from the event loop, after the page has been made current and
    // newDocument has returned. With no entrance configured, the second argument is
    // {"client_entrance":"ardotab"}.
    QMetaObject::invokeMethod(page, "commonPlexaPageShowDetail", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("homepage")),
                              Q_ARG(QString, QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact))));
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
}

void ZDrovPlexaTabButton::setVisible(bool visible)
{
    // The stored flag is read on each call, so no caller, show() included, can reveal a button
    // that the configuration hides. Without a stored flag the PlexaShopI18NSwitch default decides.
    bool allowed = !isI18nSwitchOn();
    zrt::ZPluginsSettings settings;
    settings.beginGroup(Group);
    if (settings.contains(TitleVisibleKey))
        allowed = settings.value(TitleVisibleKey).toBool();
    ZDrovPlexaTabButtonBase::setVisible(visible && allowed);
}

void ZDrovPlexaTabButton::closeFromMenu()
{
    postClick("ardotab_rightlist_close");
    // Set before the signal, because directly connected slots run inside the emit and should
    // already see it.
    m_closedByMenu = true;
    emit tabButtonClosed();
}

void ZDrovPlexaTabButton::noLongerShowFromMenu()
{
    // Unlike closeFromMenu, this choice is written to the settings, so isPlexaTabShow keeps the
    // button away in later sessions too.
    setPlexaTabShow(false);
    postClick("ardotab_rightlist_noshow");
    m_closedByMenu = true;
    emit tabButtonClosed();
}

void ZDrovPlexaTabButton::popupMenu(const QPoint &globalPos)
{
    QHash<QString, QString> params = {{"page_name", "ardotab_rightlist"}};
    postPlexaStatistic(DisplayEvent, params);
    // paintEvent passes this flag to the style option. The queued update runs once events are
    // processed again, which lets the button repaint while the menu is open.
    m_menuShown = true;
    QMetaObject::invokeMethod(this, &ZDrovPlexaTabButton::updateWidget, Qt::QueuedConnection);

    // The window may close the button while the menu runs.
    const QPointer<ZDrovPlexaTabButton> self = this;
    {
        // The inner block destroys the menu before the check on self, so nothing of it outlives
        // the button test.
        ZPlexaFakeBtnTabMenu menu(nullptr);
        menu.setTabButton(this);
        menu.setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("ZPlexaFakeBtnTabMenu"));
        menu.loadDefaults();
        // A null point is (0, 0), so that position also means "use the cursor".
        menu.showMenu(globalPos.isNull() ? QCursor::pos() : globalPos);
    }
    if (!self)
        return;
    // Queued, so it runs after m_menuShown has been reset on the next line and the update sees the
    // menu as closed.
    QMetaObject::invokeMethod(this, &ZDrovPlexaTabButton::updateAfterMenuExit, Qt::QueuedConnection);
    m_menuShown = false;
}

void ZDrovPlexaTabButton::onCloseBtnClicked()
{
    postClick("ardotab_close");
    deleteLater();
}

void ZDrovPlexaTabButton::enterEvent(QEvent *event)
{
    // The library is loaded on first hover rather than at construction, which keeps that cost out
    // of creating the tab bar.
    createHoverTip();
    ZDrovPlexaTabButtonBase::enterEvent(event);
}

// The keys reach the button where the pointer would rest on it, and find the same tip there.
void ZDrovPlexaTabButton::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        createHoverTip();
    ZDrovPlexaTabButtonBase::focusInEvent(event);
}

void ZDrovPlexaTabButton::createHoverTip()
{
    // This flag belongs to one button, while the function pointer is shared: a second button skips
    // the load but still gets its own tip.
    if (m_hoverTipCreated)
        return;
    ZPerfScope perf("ZDrovPlexaTabButton::createHoverTip");
    const QString tag = QStringLiteral("ZDrovPlexaTabButton::createHoverTip");
    ZxLoggerLite::writeInfo(tag, "start load zplexapage");
    if (!hoverTipFunction()) {
        const QString path = getModulePath(PlexaModule);
        QString failure;
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            QLibrary library(path);
            // The resolved pointer is kept for the life of the process, long after this local
            // QLibrary object has gone, so the library must stay in memory.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            hoverTipFunction() =
                library.load() ? reinterpret_cast<CreateHoverTip>(library.resolve(HoverTipEntry)) : nullptr;
            if (!hoverTipFunction())
                failure = library.errorString();
        } else {
            failure = QStringLiteral("path not exist %1").arg(path);
        }
        if (!hoverTipFunction())
            ZxLoggerLite::writeInfo(tag, QStringLiteral("load dll failed %1, %2").arg(path, failure));
    }
    if (CreateHoverTip create = hoverTipFunction()) {
        create(this);
        m_hoverTipCreated = true;
    }
    ZxLoggerLite::writeInfo(tag, "finish load plexapage");
}

void ZDrovPlexaTabButton::updateLantrelConfig()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel) {
        if (!m_text.isEmpty() && m_text != text())
            setText(m_text);
        return;
    }
    zrt::ZPluginsSettings settings;
    settings.beginGroup(Group);
    const QJsonObject config = lantrel->getMostApplicableGroupConfig(ZLantrel::DefaultProject, PlexaGroup);
    // Both branches below replace this value. When the configuration lacks the key, the result is
    // false with PlexaShopI18NSwitch on and true with it off.
    bool visible = true;
    if (isI18nSwitchOn()) {
        const QString key = ZLantrel::i18nFieldName(TitleKey);
        const QString title = config.value(key).toString();
        if (!title.isEmpty()) {
            settings.setValue(key, title);
            lantrel->setI18nCacheToConfigCenter(title, ZLantrel::DefaultProjectType);
        }
        visible = config.value(TitleVisibleKey).toBool(false);
    } else {
        const QString title = config.value(TitleKey).toString();
        // An empty remote title never erases the stored one, and an unchanged title causes no
        // write.
        if (!title.isEmpty() && title != settings.value(TitleKey).toString())
            settings.setValue(TitleKey, title);
        visible = config.value(TitleVisibleKey).toBool(true);
    }
    const QString entrance = config.value("plexaEntrance").toString();
    if (!entrance.isEmpty())
        m_entrance = entrance;
    // Written even when the configuration has no such key, so from here on the stored value
    // outranks the defaults in init and setVisible.
    settings.setValue(TitleVisibleKey, visible);
}

void ZDrovPlexaTabButton::onVornConfigNotify(qint64, qint64 group)
{
    if (group == PlexaGroup)
        updateLantrelConfig();
}

void ZDrovPlexaTabButton::onEntryControlUpdate(bool hidden, const QString &, const QString &)
{
    // A hide request counts only while PlexaShopI18NSwitch is off. Otherwise the user's setting
    // decides, and setVisible still applies the stored flag on top.
    if (!isI18nSwitchOn() && hidden)
        setVisible(false);
    else
        setVisible(isPlexaTabShow());
}

bool isPlexaTabShow()
{
    if (!zrt::zcmc::support("DrovPlexaTabButton"))
        return false;
    if (zrt::zcmc::support("StartPageTabBarWhatNewButton")) {
        const zrt::ZCommonSettings common;
        const bool whatsNewShown = common.value("newwhatsnewAutoShown").toBool();
        // Without NewProcessGuide, newwhatsnewAutoShown must be set before the button may show.
        // With it, only a first install where neither flag is set holds the button back; if
        // tasteNewPageShown is true, the check passes on to the user's setting.
        if (!zrt::zcmc::support("NewProcessGuide")) {
            if (!whatsNewShown)
                return false;
        } else if (ZDrovStartup::isFirstInstall() && !whatsNewShown && !common.value("tasteNewPageShown").toBool()) {
            return false;
        }
    }
    // With nothing stored the answer is true, so the button shows until the user opts out.
    return zrt::ZPluginsSettings().value(Group + '/' + ShowKey, true).toBool();
}

void setPlexaTabShow(bool show)
{
    zrt::ZPluginsSettings().setValue(Group + '/' + ShowKey, show);
}

void postPlexaStatistic(const QString &event, QHash<QString, QString> &params)
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    // These go into the caller's own hash, which is why callers pass a named variable and not a
    // temporary.
    params.insert("_app_version", ZDcInfoCDetail::getVersion());
    params.insert("_channel", ZDcInfoCDetail::getMC());
    statistics->postGeneralEvent(event, params, ZDcProbability::All);
}

void postPlexaDisplayStatisticOnce()
{
    // A static local is initialised exactly once, even with several threads, so the lambda posts
    // on the first call and later calls do nothing.
    static const bool posted = [] {
        QHash<QString, QString> params = {{"page_element", "ardotab_display"}};
        postPlexaStatistic(DisplayEvent, params);
        return true;
    }();
    Q_UNUSED(posted);
}

QString getModulePath(const QString &moduleName)
{
    // A library already in the process takes precedence, so the path matches the copy in use and
    // not a second one on disk.
    const QString loaded = os::loadedLibraryFile(moduleName);
    if (!loaded.isEmpty())
        return loaded;
    ZxLoggerLite::writeInfo("zplexamodulepath", QStringLiteral("GetModulePath failed moduleName: %1").arg(moduleName));
    // A module that is not installed has no folder, and the current folder never stands in for one: a library of
    // that name placed there must not load.
    const QString folder = zpluginconfig::getPluginPath(moduleName, {});
    return folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(zrt::getLibFileName(moduleName));
}
