/*
 * Builds the document service items and the shortcut item of a tab's menu and reports their
 * clicks. A table indexed by service holds the default names, texts, icons and separator groups.
 * addTabDocServiceAction handles one service: it replaces an earlier item, lets createAction
 * choose between the share item and the menu itself, fills in the item, and may join save and save
 * as. The items are kept in m_docServiceActions, through which a clicked action is traced back to
 * its service for the docServiceActionTriggered signal. The service's work is left to the
 * receivers of that signal.
 */
#include "zdrovtabmenu.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/edition.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "pages/model/zdrovsubpage.h"
#include "startup/shortcuts/zdrovfastlink.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "util/remote/remotefeatures.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "zdrovtabshareaction.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QMenu>

namespace {

// An edition with this feature offers only the services that change nothing on the cloud.
constexpr quint64 RestrictedDocServicesFeature = 8;
// zdrovtabshareaction.cpp declares the same group, so a change here has to be made there too, or
// the share text and the share icons are read from different groups.
constexpr qint64 ShareConfigGroup = 57581;

// The row's index is the service's value, so a new service needs its row at the matching place in
// the table.
struct DocServiceRow
{
    const char *key;
    // The table only marks the text for translation; the lookup is done by tr() when the item is
    // built, so it follows the language of that moment.
    const char *text;
    const char *icon;
    // One bit for each separator group, remembered in m_separatorGroups once the group has begun;
    // 0 asks for no separator.
    int group;
};

// By service, from DS_Save on. The share file's text depends on the share layout.
constexpr DocServiceRow DocServiceRows[] = {
    {"save", QT_TRANSLATE_NOOP("ZDrovTabMenu", "save"), "save_zd", 0},
    {"saveAs", QT_TRANSLATE_NOOP("ZDrovTabMenu", "save as"), "tabmenu_saveas", 0},
    {"rename", QT_TRANSLATE_NOOP("ZDrovTabMenu", "rename"), nullptr, 0},
    {"refreshPage", QT_TRANSLATE_NOOP("ZDrovTabMenu", "refresh page"), "refresh_zd", 0x1},
    {"shareFile", nullptr, "share_to_zd", 0x10},
    {"viewAndEdit", QT_TRANSLATE_NOOP("ZDrovTabMenu", "view/edit with others together"), "people_double_zd", 0x10},
    {"sendFile", QT_TRANSLATE_NOOP("ZDrovTabMenu", "send file"), "doc_file_zd", 0x10},
    {"copyLink", QT_TRANSLATE_NOOP("ZDrovTabMenu", "copy link"), "tabmenu_copylink", 0x10},
    {"sendToMyDevice", QT_TRANSLATE_NOOP("ZDrovTabMenu", "send to my device"), "equipment_zd", 0x10},
    {"locateLocation", QT_TRANSLATE_NOOP("ZDrovTabMenu", "locate file location"), "tabmenu_locatelocation", 0x100},
    {"historyVersion", QT_TRANSLATE_NOOP("ZDrovTabMenu", "history version"), "cloud_file_history_zd", 0x1000},
    {"showInformation", QT_TRANSLATE_NOOP("ZDrovTabMenu", "file information"), "tabmenu_information", 0x1000},
};

// A value outside the table gives null, which the callers turn into an empty key, text or icon.
const DocServiceRow *rowOf(ZDrovTabMenu::DocService service)
{
    constexpr int rows = int(sizeof(DocServiceRows) / sizeof(DocServiceRows[0]));
    return service >= 0 && service < rows ? &DocServiceRows[service] : nullptr;
}

// The first service whose group gets a separator; those before it start the groups anew.
constexpr int FirstGroupedService = ZDrovTabMenu::RefreshPage;

// A service that gets false here becomes an ordinary menu item. That holds for CopyLink, although
// it shares the separator group of the share services, and for SendToMyDevice where its switch is
// off.
bool isSharedInShareItem(ZDrovTabMenu::DocService service)
{
    switch (service) {
    case ZDrovTabMenu::ShareFile:
    case ZDrovTabMenu::ViewAndEdit:
    case ZDrovTabMenu::SendFile:
        return true;
    case ZDrovTabMenu::SendToMyDevice:
        return zrt::zcmc::support("DrovTabShareMenuSendToMyDevice");
    default:
        return false;
    }
}

// The share statistic that an item of the share sub-menu posts when it is clicked.
QString shareOperationOf(ZDrovTabMenu::DocService service)
{
    switch (service) {
    case ZDrovTabMenu::ViewAndEdit:
        return QStringLiteral("click_switch_on");
    case ZDrovTabMenu::SendFile:
        return QStringLiteral("click_send_local_file");
    case ZDrovTabMenu::SendToMyDevice:
        return QStringLiteral("click_send_device");
    default:
        return {};
    }
}

// The shortcut information's keys.
constexpr char DisplayNameKey[] = "displayName";
constexpr char CreateEntryKey[] = "createEntry";
constexpr char PageTypeKey[] = "pageType";
constexpr char IconPathKey[] = "iconPath";
constexpr char HashValueKey[] = "hashValue";
// The page type of a shortcut to an application page.
constexpr int AppPageShortcut = 1;
constexpr int ShortcutIconSide = 256;
constexpr int ShortcutIconQuality = 100;

} // namespace

// Makes sure that iconPath names a readable image, and returns whether it does. A path that fails
// the test is removed at once, so after a false return the information holds no iconPath at all.
// Writing a new file takes both a hash value and an icon.
bool saveFastLinkIcon(QVariantMap &info, const QIcon &icon)
{
    const QString stored = info.value(IconPathKey).toString();
    if (info.contains(IconPathKey) && QFileInfo(stored).isFile() && QImageReader(stored).canRead())
        return true;
    info.remove(IconPathKey);
    if (!info.contains(HashValueKey) || icon.isNull())
        return false;
    // The pixmap is at most 256 by 256: actualSize can give less than asked, so an icon whose
    // largest image is 48 by 48 is stored at 48 and not blown up.
    const QSize side(ShortcutIconSide, ShortcutIconSide);
    const QPixmap pixmap = icon.pixmap(icon.actualSize(side));
    if (pixmap.isNull())
        return false;
    // One hash value is one icon: a file that is there already stays as it is.
    const QString file = ZDrovFastLink::keepIcon(QStringLiteral("%1.ico").arg(info.value(HashValueKey).toString()),
                                                 pixmap, ShortcutIconQuality);
    if (file.isEmpty())
        return false;
    info.insert(IconPathKey, file);
    return true;
}

// A click is posted with another probability than the remaining actions, so the raw counts of show
// and click cannot be compared directly.
void postShortcutEntranceEvent(const QString &action)
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    const bool click = action == QLatin1String("click");
    statistics->postGeneralEvent(
        QStringLiteral("shortcut_add_entrance"),
        {{QStringLiteral("position"), QStringLiteral("top_tab")}, {QStringLiteral("action"), action}},
        click ? ZDcProbability::All : ZDcProbability::OneIn100);
}

// Adds the shortcut item at most once, and only if the sub page can supply its shortcut
// information. For an application page the stand-alone window item must have been added before
// this call, because a missing or disabled one rules the shortcut out.
void ZDrovTabMenu::addTabCreateFastLinkAction()
{
    if (m_createFastLinkAction || !isTabVisible() || !subPage())
        return;
    QVariantMap info{{DisplayNameKey, tab()->text()}, {CreateEntryKey, QStringLiteral("tabbar")}};
    if (!subPage()->getPageFastLinkInfo(info))
        return;
    if (info.contains(PageTypeKey) && info.value(PageTypeKey).toInt() == AppPageShortcut) {
        const ZDrovTabDelegate *delegate = tab()->getDelegate();
        // Equal cache keys mean that the tab still shows the generic file icon, which would say
        // nothing about the application on a shortcut.
        const qint64 genericIcon = ZDrawHelper::loadFileIconByType(QStringLiteral("other"), false, true).cacheKey();
        if (!m_standAloneWindowAction || !m_standAloneWindowAction->isEnabled()
            || !ZDrovStandaloneWindowHeaderbar::isSupportStandaloneWindow(subPage()) || !delegate
            || delegate->isMovieRunning() || tab()->icon().cacheKey() == genericIcon)
            return;
        // Has to come before the connection below, whose lambda copies the information; a path
        // stored later would not reach the dialog.
        saveFastLinkIcon(info, tab()->icon());
    }
    m_createFastLinkAction = new QAction(tr("Add Shortcut"), this);
    m_createFastLinkAction->setObjectName(QStringLiteral("createFastLinkAction"));
    connect(m_createFastLinkAction, &QAction::triggered, this, [info] {
        postShortcutEntranceEvent(QStringLiteral("click"));
        ZDrovFastLink::popCreateFastLinkTipDialog(info);
    });
    addAction(m_createFastLinkAction);
    postShortcutEntranceEvent(QStringLiteral("show"));
}

QString ZDrovTabMenu::docServiceToString(DocService service)
{
    const DocServiceRow *row = rowOf(service);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString ZDrovTabMenu::defaultDocServiceText(DocService service) const
{
    if (service == ShareFile) {
        if (!m_newShareEnabled)
            return tr("share file");
        // Read on the first call and then kept for the life of the process, so a later change of
        // the configuration does not show until the next start.
        static const QString configured =
            lantrelGroupConfigString(ShareConfigGroup, QStringLiteral("ShareSendText"), QString());
        return configured.isEmpty() ? tr("share send") : configured;
    }
    const DocServiceRow *row = rowOf(service);
    return row && row->text ? tr(row->text) : QString();
}

QIcon ZDrovTabMenu::defaultDocServiceIcon(DocService service) const
{
    const DocServiceRow *row = rowOf(service);
    return row && row->icon ? ZDrawHelper::loadIcon(row->icon, this) : QIcon();
}

// Creates the action and settles where it lives. In the new share layout ShareFile becomes the
// main button of the share item, and the other share services go into its sub-menu. isNew is then
// set to false, which tells the caller not to append the action to the menu a second time.
QAction *ZDrovTabMenu::createAction(DocService service, bool &isNew)
{
    auto *action = new QAction(this);
    if (!m_newShareEnabled || !isSharedInShareItem(service))
        return action;
    if (!m_shareAction)
        m_shareAction = new ZDrovTabShareAction(this, true);
    if (m_shareAction->hasSubMenu()) {
        if (service == ShareFile) {
            m_shareAction->addSplitActions(action, {m_shareAction->arrowAction()});
        } else {
            m_shareAction->subMenu()->addAction(action);
            const QString operation = shareOperationOf(service);
            if (!operation.isEmpty()) {
                // The action and the share item are separate children of the menu, so the action
                // must not count on the share item still being there.
                const QPointer<ZDrovTabShareAction> share(m_shareAction);
                connect(action, &QAction::triggered, this, [share, operation] {
                    if (share)
                        share->sendCollectInfo(QStringLiteral("click"), operation);
                });
            }
        }
        m_shareAction->setServiceAction(service, action);
    }
    // Several services come through here for one share item, so it is appended only the first
    // time.
    if (!actions().contains(m_shareAction))
        addAction(m_shareAction);
    isNew = false;
    return action;
}

QAction *ZDrovTabMenu::addTabDocServiceAction(DocService service, const QString &source, const QString &text,
                                              const QIcon &icon)
{
    if (service == NoDocService)
        return nullptr;
    // Callers must expect null: with this feature only Rename, RefreshPage and HistoryVersion get
    // an item. The test stands before the replacement below, so a refused call leaves an existing
    // item alone.
    if (dozovov::isSupported(RestrictedDocServicesFeature) && service != Rename && service != RefreshPage
        && service != HistoryVersion)
        return nullptr;
    // Adding a service again replaces its item, so pointers to the earlier action must not be
    // kept.
    if (const auto old = m_docServiceActions.take(service)) {
        removeAction(old);
        delete old.data();
    }
    bool isNew = true;
    QAction *action = createAction(service, isNew);
    action->setObjectName(docServiceToString(service) + "Action");
    action->setProperty(ZLiteUi::Prop_Source, source);
    action->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("tabMenu_%1").arg(action->objectName()));
    action->setText(text.isEmpty() ? defaultDocServiceText(service) : text);
    action->setIcon(icon.isNull() ? defaultDocServiceIcon(service) : icon);
    connect(action, &QAction::triggered, this, &ZDrovTabMenu::onDocServiceActionTriggered);
    m_docServiceActions.insert(service, action);
    // An action that goes straight into the menu is appended further down, so a separator added
    // here stands above it.
    updateSeparators(service);

    // Joining needs the save item to exist already, so Save must be added before SaveAs. In the
    // other order both remain separate items.
    QAction *save = m_docServiceActions.value(Save);
    if (ZDrovUtils::tabMenuMergeSaveAndSaveAs() && service == SaveAs && save) {
        removeAction(save);
        removeAction(action);
        // Both actions are already connected to this slot; UniqueConnection refuses the second
        // connection, so one click is still reported once.
        connect(save, &QAction::triggered, this, &ZDrovTabMenu::onDocServiceActionTriggered, Qt::UniqueConnection);
        connect(action, &QAction::triggered, this, &ZDrovTabMenu::onDocServiceActionTriggered, Qt::UniqueConnection);
        action->setIcon(QIcon());
        auto *split = new ZLiteSplitMenuAction(this);
        split->setLayoutMargins(ZLiteStyle::dpiScaledMargins(0, 0, 5, 0));
        split->setActionMargins(ZLiteStyle::dpiScaledMargins(10, 6, 10, 6));
        split->setEnableMainBtnMargin(false);
        split->addSplitActions(save, {action});
        addAction(split);
    } else if (isNew) {
        addAction(action);
    }
    // Applies to the item just added, also inside a split or share item; here nothing enables it
    // again.
    if (isOpenPreview())
        action->setEnabled(false);
    return action;
}

void ZDrovTabMenu::addTabDocServiceActionGroup(const QString &source)
{
    // A separator between the groups; the menu shows two in a row as one.
    static constexpr DocService Separator = NoDocService;
    // The order is the order on screen, and Save has to precede SaveAs for the two to be joined.
    for (DocService service :
         {Save, SaveAs, Rename, Separator, RefreshPage, Separator, CopyLink, ShareFile, SendToMyDevice, Separator,
          LocateLocation, Separator, HistoryVersion, ShowInformation, Separator}) {
        if (service == Separator)
            addSeparator();
        else
            addTabDocServiceAction(service, source);
    }
}

// Null if the service was not added, or if its action has been deleted since, as the map holds
// guarded pointers.
QAction *ZDrovTabMenu::tabDocServiceAction(DocService service) const
{
    return m_docServiceActions.value(service).data();
}

// Information that arrives before the share item exists is dropped, so the share services have to
// be added first.
void ZDrovTabMenu::updateTabDocServiceAction(DocService service, const QJsonObject &data) const
{
    if (service == ShareFile && data.contains("fileInfo") && m_shareAction)
        m_shareAction->setDocFileInfo(data.value("fileInfo").toObject());
}

// Puts one separator before each group, using a bit mask of the groups begun. After Save the mask
// is 0; RefreshPage adds a separator and makes it 0x1, CopyLink adds one and makes it 0x11, and a
// following SendToMyDevice finds 0x10 set and adds none.
void ZDrovTabMenu::updateSeparators(DocService service)
{
    if (service < FirstGroupedService) {
        m_separatorGroups = 0;
        return;
    }
    const DocServiceRow *row = rowOf(service);
    const int group = row ? row->group : 0;
    if (group == 0 || (m_separatorGroups & group))
        return;
    addSeparator();
    m_separatorGroups |= group;
}

// Relies on sender(), so it has to be reached through a signal; a direct call finds no action and
// does nothing.
void ZDrovTabMenu::onDocServiceActionTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    for (auto entry = m_docServiceActions.cbegin(); entry != m_docServiceActions.cend(); ++entry) {
        if (entry.value() != action)
            continue;
        const auto service = DocService(entry.key());
        const QString source = action->property(ZLiteUi::Prop_Source).toString();
        writeLogInfo(
            QStringLiteral("tab menu item triggered with name:%1, from %2").arg(docServiceToString(service), source),
            QStringLiteral("ZDrovTabMenu::onDocServiceActionTriggered"));
        // The return right after the signal matters: a receiver may add or replace items, and the
        // iterator could not be used after that.
        emit docServiceActionTriggered(service, {{QString::fromLatin1(ZLiteUi::Prop_TabFocusText), source}}, tab());
        return;
    }
}
