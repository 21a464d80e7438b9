#pragma once

class IZDrovServicesCode;

/// The document-process service's generated code, loaded with its library when the shell first serves or calls a
/// document process. Null when the library cannot be loaded, which is logged.
IZDrovServicesCode *drovServicesCode();
