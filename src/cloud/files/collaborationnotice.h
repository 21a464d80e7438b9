#pragma once

#include "cloud/collab/zdrovcollarationmgr.h"

#include <QList>
#include <QVariantMap>

// What a collaboration notice of a cloud-documents page or a document tab becomes: the record that the collaboration
// manager keeps and the document processes receive, and the status that the dock container is told.

struct CollaborationNoticeRecord
{
    /// Empty for an action that has no record.
    std::string method;
    ZDrovCollarationMgr::Record record;
};

/// The page types of the document processes that open \a fileName, in the order of its components.
QList<int> pageTypesOfFileName(const QString &fileName);
/// The notice's "pageType" when it has one (empty when out of range), else those of its "fname"; empty while there is
/// no current main window.
QList<int> pageTypesOfNotice(const QVariantMap &notice);
CollaborationNoticeRecord collaborationNoticeRecord(const QVariantMap &notice, const QList<int> &pageTypes);
/// The cooperation status that the dock container is told; empty when it is told nothing.
QString dockCooperationStatus(const QVariantMap &notice);
