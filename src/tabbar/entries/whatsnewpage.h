#pragma once

#include <QSize>
#include <QString>

// What the tab bars hand to the pages that introduce a new version.

/// Tells the module "ztastenewpage" which page to show.
struct TasteNewPageParam
{
    QSize size;
    QString tag;
    QString pageName;
};

/// Does nothing where the module is not installed.
void showTasteNewPage(TasteNewPageParam param);

// Each keeps a group of the remote configuration in the settings of the What's New page, unless the group is empty.
void storeWhatsNewConfig(qint64 project, qint64 group);
void storeWhatsNewCompetitorConfig(qint64 project, qint64 group);
