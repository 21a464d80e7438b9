#include "zdrovsavefilesourceinfocollectmgr.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "recordfields.h"
#include "util/settings/zdrovsettings.h"

namespace {

enum class SaveFailure { NeverEnded = 0, Reported = 1 };

ZDrovCommonSettings recordStore()
{
    ZDrovCommonSettings settings;
    settings.beginGroup("SFInfo");
    return settings;
}

void removeStoredRecord(const QString &appName)
{
    if (!appName.isEmpty() && recordStore().contains(appName))
        recordStore().remove(appName);
}

void postDocSaveFailedEvent(SaveFailure code, const QVariantMap &record)
{
    ZDcFields fields = {{"code", QString::number(int(code))},
                        {"rparch", "win"},
                        {"mode", drovApp && drovApp->isDrovShelllessMode() ? "1" : "0"}};
    addRecordFields(fields, record);
    dozovov::postEvent("doc_save_failed", fields);
}

} // namespace

void ZDrovSaveFileSourceInfoCollectMgr::sendStoredSaveFileInfo()
{
    ZDrovCommonSettings store = recordStore();
    if (!store.hasGroup())
        return;
    for (const QString &appName : store.childKeys())
        postDocSaveFailedEvent(SaveFailure::NeverEnded, store.value(appName).toMap());
    store.remove({});
}

void ZDrovSaveFileSourceInfoCollectMgr::processSaveFileInfo(HandleMode mode, const QVariantMap &data)
{
    const auto *page = qobject_cast<ZDrovArdoPage *>(parent());
    if (!page)
        return;

    const QString appName = ZDrovPage::pageTypeToAppName(page->type());
    switch (mode) {
    case SaveStarted:
        m_saving = true;
        m_record = data;
        if (!appName.isEmpty() && !m_record.isEmpty())
            recordStore().setValue(appName, m_record);
        break;
    case SaveStage:
        if (m_saving)
            m_record.insert(data);
        break;
    case SaveFailed:
        if (m_saving) {
            m_record.insert(data);
            postDocSaveFailedEvent(SaveFailure::Reported, m_record);
        }
        removeStoredRecord(appName);
        break;
    case SaveEnded:
        m_saving = false;
        m_record.clear();
        removeStoredRecord(appName);
        break;
    }
}
