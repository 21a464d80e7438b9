#pragma once

#include "zdrovstartup_p.h"

#include "pages/plugin/zdrovpluginwidget.h"

#include <QPointer>

/// Runs a list of file commands on one main window.
class ZDrovFileCmdRunner
{
public:
    /// The operands of a list of entries, by what is to be done with them.
    struct Groups
    {
        QStringList templates;
        QStringList print;
        QStringList open;
        QStringList links;
        QStringList newDocuments;
        QStringList storeTemplates;
        /// The command, then its files.
        QStringList extended;
        QStringList missing;
        bool checkSharePoint = false;
    };

    /// \a commandHasOfd is about the whole command, of which this window may get only a share.
    ZDrovFileCmdRunner(ZDrovStartupPrivate &startup, ZDrovMainWindow *window,
                       const ZDrovStartupPrivate::FileCmdOptions &options, bool commandHasOfd);

    void run(const QStringList &entries);

    /// \a handedOver: the entries come from a launch whose working folder may differ from this process's.
    static Groups sortEntries(const QStringList &entries, bool handedOver = false);

private:
    void showWindow();
    void showToFrontIfAsked();
    void refuseWhileModal(const QString &firstEntry);
    void browseElsewhere(const QString &address) const;

    void newFromTemplates();
    void print();
    void open();
    void followLinks();
    void newDocuments();
    void openStoreTemplates();
    void runExtended();
    void reportMissing();

    QVariantMap takeCommandOptions();
    ZDrovStartup::OpenMode openMode() const;
    ZDrovPluginWidget::WidgetType independentPageType() const;

    ZDrovStartupPrivate &m_startup;
    const QPointer<ZDrovMainWindow> m_window;
    const ZDrovStartupPrivate::FileCmdOptions m_options;
    const bool m_commandHasOfd;
    Groups m_groups;
};
