/*
 * Writes a record's text to settings or to a shared memory block. The settings are opened anew for
 * each read and write, so a login or logout between two calls takes effect at the next one.
 * Without a user the cloud store does not open: a write then returns false and a read gives an
 * empty text and time 0.
 */
#include "recorders.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "zrt/settings.h"

#include <QDateTime>

namespace {

std::unique_ptr<zrt::ZBaseSettings> openStore(ZRegisterRecorder::Store store)
{
    if (store == ZRegisterRecorder::CommonStore) {
        auto settings = std::make_unique<zrt::ZCommonSettings>();
        // Groups are case-sensitive here: the start-up restore reads this same group, not a lower-cased one.
        settings->beginGroup("FileDialog/lastrecord");
        return settings;
    }

    ZLumoIpcLoginCache login;
    if (drovApp && drovApp->cloudService())
        drovApp->cloudService()->getUserLoginInfo(&login);
    // The id stays empty when there is no application object or cloud service to ask, so that case
    // ends here too.
    if (login.userID.isEmpty())
        return nullptr;
    auto settings = std::make_unique<zrt::ZArdoCloudSettings>();
    settings->beginGroup("usercenter/" + login.userID + "/lastrecord");
    return settings;
}

} // namespace

ZRegisterRecorder::ZRegisterRecorder(Store store)
    : m_store(store)
{
}

bool ZRegisterRecorder::write(const QString &text)
{
    const auto settings = openStore(m_store);
    if (!settings)
        return false;
    settings->setValue("recordInfo", text);
    settings->setValue("recordtime", QDateTime::currentSecsSinceEpoch());
    return true;
}

ZRegisterRecorder::Stored ZRegisterRecorder::read() const
{
    const auto settings = openStore(m_store);
    return settings ? Stored{settings->value("recordInfo").toString(), settings->value("recordtime").toLongLong()}
                    : Stored();
}

ZSharedMemoryRecorder::ZSharedMemoryRecorder(const QString &key)
    : m_block(key)
{
    // A block that already exists under this key is attached to, and so shared with whoever made
    // it.
    m_block.attachOrCreate(BlockSize);
}

bool ZSharedMemoryRecorder::write(const QString &text)
{
    m_block.writeContent(text);
    return true;
}

bool ZSharedMemoryRecorder::writeMap(const Fields &fields)
{
    // QMap gives its values in the order of their keys, not of insertion: "filePath" comes before
    // "recordPath" even when it was added later.
    return m_block.appendList(fields.values(), "|");
}
