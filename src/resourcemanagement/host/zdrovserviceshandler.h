#pragma once

#include <memory>

class ZDrovProcessHost;
class ZIPCProcessor;

namespace ardo::zdrov {
class zdrovservicesCobSvIf;
}

// The ways to make a ZDrovServicesHandler. The class itself is private, because it needs the generated header.

/// A handler for the connection with this id, behind the processor that reads the connection's calls. Null when the
/// service's code cannot be loaded.
std::shared_ptr<ZIPCProcessor> createServicesProcessor(ZDrovProcessHost *host, int clientId);
/// The handler for components that run in the shell's own process.
std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> createDirectServicesHandler(ZDrovProcessHost *host);
