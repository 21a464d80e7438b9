#pragma once

#include <memory>

class DocumentCommands;
class Workspace;
class ZIPCProcessor;
class ZSkin;

/// Serves the shell's calls. Those for features that a text editor lacks get the empty answer.
std::shared_ptr<ZIPCProcessor> createServiceHandler(Workspace &workspace, DocumentCommands &commands, ZSkin &skin);
