#pragma once

#include <QString>

// A file of the cloud: its current state. Its bytes are kept per version outside the cache of local copies.
struct StoredFile
{
    qint64 id = 0;
    qint64 accountId = 0;
    qint64 groupId = 0;
    QString groupName;
    QString name;
    // The random id of its share link.
    QString linkId;
    bool secret = false;
    bool secControl = false;
    bool shareOn = false;
    // "anyone", "company" or "specify"; "read", "write", "comment" or "access".
    QString shareRange;
    QString sharePermission;
    qint64 version = 0;
    qint64 size = 0;
    qint64 time = 0;
    qint64 authorId = 0;
};

struct StoredVersion
{
    qint64 version = 0;
    qint64 size = 0;
    qint64 time = 0;
    qint64 authorId = 0;
};

// A user's local copy of a file's current version.
struct StoredCopy
{
    QString path;
    qint64 accountId = 0;
    qint64 fileId = 0;
    // The version that its bytes were, as downloaded or stored; for one that holds a save, the version that the save
    // began from.
    qint64 version = 0;
    // It holds a save that the cloud has not taken.
    bool unsent = false;
    // Why its last save was not taken; empty when it was.
    QString failureCode;
    QString failure;
};

// One record of the document centre's recent list, its item kept as the record's bytes.
struct StoredRecentRecord
{
    QString recordId;
    QString fileId;
    QString path;
    qint64 accessTime = 0;
    QByteArray item;
};
