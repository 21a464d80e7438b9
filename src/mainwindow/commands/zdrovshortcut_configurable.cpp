#include "zdrovshortcut_configurable.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/skin/zdrovskin.h"

namespace {

constexpr int BackupCenterFirstPage = 0;

void openBackupCenter()
{
    if (ZDrovBackupManager *backups = drovApp->getBackupMgr())
        backups->openBackupCenter(BackupCenterFirstPage, {{"entry", "shortcut"}});
}

void openTemplateStore(ZDrovCentralArea *area)
{
    ZDrovPage *page = area ? area->addPage(ZDrovPluginWidget::pagePlexa) : nullptr;
    if (!page)
        return;
    dozovov::callByName(page, "commonPlexaPageShowDetail", Qt::QueuedConnection, Q_ARG(QString, "homepage"),
                        Q_ARG(QString, R"({"client_entrance":"shortcut"})"));
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
}

void toggleSkin()
{
    ZDrovSkin *skin = drovApp->drovSkin();
    if (!skin)
        return;
    const auto mode = skin->isDarkSkin() ? ZDrovSkin::DefaultSkinMode::Light : ZDrovSkin::DefaultSkinMode::Dark;
    skin->switchSkin(skin->getDefaultSkinNameByMode(mode), true, true, false);
}

} // namespace

const QVector<ZDrovShortcut_Configurable::Row> &ZDrovShortcut_Configurable::rows()
{
    static const QVector<Row> table{
        {"backupCenter", "Ctrl+Shift+B", false}, {"docAi", "Ctrl+Shift+U", false},
        {"switchSkin", "Ctrl+Alt+/", false},     {"ombrel", "Ctrl+Alt+0", true},
        {"showWindow", "Ctrl+Alt+H", true},      {"screenGrab", "Ctrl+Alt+A", true},
    };
    return table;
}

const ZDrovShortcut_Configurable::Row *ZDrovShortcut_Configurable::findRow(const QString &name)
{
    for (const Row &row : rows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

ZDrovShortcut_Configurable::ZDrovShortcut_Configurable(const QString &key, QWidget *parent, const QString &name)
    : ZDrovShortcut(key, parent)
    , m_name(name)
{
}

void ZDrovShortcut_Configurable::execute()
{
    if (!mainWindow() || !drovApp)
        return;
    const Row *row = findRow(m_name);
    dozovov::postEvent("shortcutsetting_shortcut_use",
                       {{"function_name", m_name},
                        {"shortcut", keyText()},
                        {"is_custom", row && row->defaultKey == keyText() ? "false" : "true"},
                        {"trigger_context", "true"}});
    if (m_name == "backupCenter")
        openBackupCenter();
    else if (m_name == "docAi")
        openTemplateStore(mainWindow()->centralArea());
    else if (m_name == "switchSkin")
        toggleSkin();
}
