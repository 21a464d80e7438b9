#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

/// One state of a workspace's view as the cloud module lists it.
struct ZWorkspaceViewStatus
{
    QString status;
    QString reason;
};

/// A workspace of the user: the personal one ("0") or a company's.
struct ZWorkspaceCompanyInfo
{
    /// False when the workspace has a file icon of its own; only then is fileIconPath filled.
    bool noFileIcon = true;
    /// 1 and 2 manage the workspace.
    int roleId = 3;
    QString companyId;
    QString companyName;
    QString logo;
    QString companyLogoLocalPath;
    QString fileIconPath;
    QString fileCorpIcon;
    /// Shared by the copies of the record.
    QList<QSharedPointer<ZWorkspaceViewStatus>> viewStatusList;
};

/// What the shell last learnt of the user's workspaces.
struct ZWorkspaceStatusCache
{
    bool newView = false;
    /// "0" for the personal workspace; empty while nobody is logged in or no status has arrived.
    QString currentWorkspaceId;
    QVector<ZWorkspaceCompanyInfo> companyInfos;
};

/// The cloud storage of one space, as the cloud module writes the sizes.
struct ZCompanyCloudSpaceInfo
{
    QString usedSize;
    QString totalSize;
};

/// A group of the current company.
struct ZCompanyGroupInfo
{
    QString companyId;
    QString groupId;
    QString groupType;
    QString groupName;
};
