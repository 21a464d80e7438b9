/*
 * Hands out one shared static object that wraps a caller's handler in a processor for the
 * generated exam service; callers do not own that object.
 */
#include "idl/zardoexamservicescode.h"

#include "dozovov/ipc/zipcprocessor.h"
#include "idl/zardoexamservices.h"

namespace {

class Code final : public IZardoExamServicesCode
{
public:
    std::shared_ptr<ZIPCProcessor>
    createProcessor(std::shared_ptr<ardo::exam::zardoexamservicesCobSvIf> handler) override
    {
        return ZIPCProcessor::create<ardo::exam::zardoexamservicesAsyncProcessor>(std::move(handler));
    }
};

} // namespace

IZardoExamServicesCode *zardoexamservicesCode()
{
    static Code code;
    return &code;
}
