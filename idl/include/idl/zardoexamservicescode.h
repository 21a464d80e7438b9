#pragma once

#include <memory>

class ZIPCProcessor;

namespace ardo::exam {
class zardoexamservicesCobSvIf;
}

/// What the shell needs of the exam service's generated code. That code is a library of its own, which the shell loads
/// only when it connects to an exam host: it resolves ZardoExamServicesCodeEntry in it and calls it.
class IZardoExamServicesCode
{
public:
    /// Reads the host's calls and hands them to \a handler.
    virtual std::shared_ptr<ZIPCProcessor>
    createProcessor(std::shared_ptr<ardo::exam::zardoexamservicesCobSvIf> handler) = 0;

protected:
    ~IZardoExamServicesCode() = default;
};

constexpr char ZardoExamServicesCodeEntry[] = "zardoexamservicesCode";

extern "C" IZardoExamServicesCode *zardoexamservicesCode();
