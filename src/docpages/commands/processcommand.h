#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QStringList>

#include <optional>

class ZDrovCentralArea;
class ZDrovMainWindow;
class ZDrovPage;
class ZDrovSubPage;

/// Something outside its documents that a document process asks the shell for: "addressee/verb/arguments...".
class ProcessCommand
{
public:
    /// \a sender is the page that hosts the process, and \a window holds it.
    ProcessCommand(ZDrovPage *sender, ZDrovMainWindow *window, const QString &text);

    /// Does nothing for a command that is unknown or lacks arguments.
    void run() const;
    /// Whether the exit code is 0; nothing unless the command reports one. Acting on it is the page's business.
    std::optional<bool> announcesCleanExit() const;

private:
    using WidgetType = ZDrovPluginWidget::WidgetType;
    using Handler = void (ProcessCommand::*)() const;
    enum class Show { First, NotAtAll };

    Handler handler() const;
    QString verb() const { return m_parts.value(1); }
    /// The parts from \a first on, for an argument that holds slashes.
    QString joined(int first) const { return m_parts.mid(first).join('/'); }
    ZDrovSubPage *currentDocument() const;

    ZDrovPage *openPage(WidgetType type, const QString &argument, Show show = Show::First) const;
    void openNotifiedPage(WidgetType type, const QString &notice) const;
    void handleDrovBrowserCommand(bool fromDocArea, const QString &url) const;

    // One for each addressee
    void doProcessCloudDocsCommand() const;
    void openTemplateStore() const;
    void openTemplateStorePage() const;
    void runShellCommand() const;
    void onCommandNewDoc() const;
    void openBrowser() const;
    void openDiagram() const;
    void showUserCenter() const;
    void notifyStartPage() const;
    void handleTemplatePageCommand() const;
    void openEmbeddedApp() const;
    void createOnlineDocument() const;
    void openGovAffairs() const;
    void openCuravel() const;

    // The verbs of the shell itself
    void openFiles() const;
    void openCloudFile(const QString &argument) const;
    void sendDockMessage(const QString &argument) const;
    void dealKeyEvent(const QString &argument) const;

    ZDrovPage *const m_sender;
    ZDrovMainWindow *const m_window;
    ZDrovCentralArea *const m_area;
    const QString m_text;
    const QStringList m_parts;
};
