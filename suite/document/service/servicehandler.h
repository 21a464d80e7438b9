#pragma once

#include <QString>

#include <memory>

class CloudPages;
class CloudUpload;
class DocumentCommands;
class Workspace;
class ZIPCProcessor;
class ZSkin;

/// Serves the shell's calls. Those for features that a text editor lacks get the empty answer.
std::shared_ptr<ZIPCProcessor> createServiceHandler(const QString &appName, Workspace &workspace,
                                                    DocumentCommands &commands, ZSkin &skin, CloudUpload &cloud,
                                                    CloudPages &pages);

/// Traces as the application \a appName once the shell has turned tracing on. Naming the service turns tracing on, for
/// later processes too, and that is for the shell to decide.
void followShellTracing(const QString &appName);
