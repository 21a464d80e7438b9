#pragma once

#include "recordinfo.h"
#include "zrt/service.h"

#include <QStringList>
#include <QVariantMap>

class ZRecentFileProxy;

/// What keeps the user's recent files, folders and favourites. The bodies here are the answers when there is no
/// service.
class ZRecentFileService : public zrt::service::IService
{
public:
    static constexpr char ServiceName[] = "zrecentfile.ZRecentFileService.Singleton";

    virtual void initialize(bool /*withRoaming*/) {}
    virtual void setAnnouncing(bool /*announce*/) {}
    virtual void shutDown() {}
    virtual ZRecentFileProxy *signalSource() { return nullptr; }
    virtual bool isModuleActive() { return true; }
    virtual void activateModule() {}

    // Recent records
    virtual void loadRecentRecords(RecordType /*type*/) {}
    virtual void loadRecentRecordsWithArgs(RecordType /*type*/, const QVariantMap & /*arguments*/) {}
    virtual bool isRecordLoaded(RecordType /*type*/) { return false; }
    virtual RecordInfoList recentRecords(RecordType /*type*/, int /*limit*/, bool /*existingOnly*/) { return {}; }
    virtual QStringList getRecentLocalFiles(const QString & /*appName*/) { return {}; }
    virtual bool containsRecord(const QString & /*key*/) { return true; }
    virtual void addRecentRecord(const QVariantMap & /*record*/) {}
    virtual bool updateRecentRecord(const QVariantMap & /*record*/) { return false; }
    virtual void removeRecentRecord(const QString & /*key*/, bool /*announce*/, bool /*fromCloud*/) {}
    virtual void setRecentRecordPos(const QString & /*key*/, int /*position*/) {}
    virtual void checkLocalRecordExist(RecordType /*type*/) {}
    virtual void clearInvalidRecords(RecordType /*type*/) {}
    virtual void setRecordFixed(const QString & /*key*/, bool /*fixed*/, bool /*announce*/) {}
    virtual bool recordFixedStatus(const QString & /*key*/) { return false; }
    virtual QString getRecordParamKey(RecordParamKey /*key*/) { return {}; }

    // Records that roam with an account
    virtual void updateRecentRoamingFiles(const QString & /*request*/, bool /*force*/, bool /*silent*/) {}
    virtual void fetchMoreRecentRoamingFiles(const QString & /*request*/, int /*count*/, bool /*silent*/) {}
    virtual RecordInfoList recentRoamingCloudRecords(int /*limit*/) { return {}; }
    virtual bool isRoamingDocument(const QString & /*path*/) { return false; }

    // The account's favourites
    virtual void loadCloudFavoriteItems() {}
    virtual void setFavoriteItem(const QString & /*id*/, const QString & /*fileId*/, const QString & /*groupId*/,
                                 const QString & /*name*/, const QString & /*kind*/)
    {
    }
    virtual void cancelFavoriteItem(const QString & /*id*/, const QString & /*fileId*/, const QString & /*groupId*/) {}
    virtual void dragDropFavoriteItem(const QString & /*id*/, const QString & /*afterId*/, const QString & /*beforeId*/)
    {
    }
    virtual bool removeFavoriteRecord(const QString & /*key*/) { return true; }
    virtual void setRecordStarTag(const QString & /*key*/, bool /*starred*/) {}
    virtual bool recordStarTagStatus(const QString & /*key*/) { return true; }
    virtual void setItemFavoriteStatus(const QString & /*key*/, const QString & /*id*/, const QString & /*fileId*/,
                                       const QString & /*groupId*/, bool /*folder*/, bool /*announce*/)
    {
    }
    virtual QString itemFavoriteIdStatus(const QString & /*key*/) { return {}; }
    virtual QString itemFavoriteFileIdStatus(const QString & /*key*/) { return {}; }
    virtual QString itemFavoriteGroupIdStatus(const QString & /*key*/) { return {}; }
    virtual bool itemFavoriteFolderStatus(const QString & /*key*/) { return false; }
};
