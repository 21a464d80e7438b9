/*
 * Passes a call on a page's function to the script core's invoker, addressed by browser id, with
 * the function object itself as the callee.
 */
#include "zjspagefunction.h"

#include "izaljscore.h"

ZScriptResult ZJSPageFunction::invoke(const std::vector<ZSharedVariant> &arguments, IJSONValue *,
                                      ZSharedVariant &result)
{
    // A page function answers nothing back: calls to a page are one-way.
    result.clear();
    IZJSFunctionInvoker *invoker = dozovov::GetZALJSCore()->functionInvoker();
    if (!invoker)
        return ZScriptResult::TypeMismatch;
    // shared_from_this() needs a shared_ptr that already owns this object; without one it throws
    // std::bad_weak_ptr.
    const ZJSVariant self(ZSharedVariant::Unknown, ZSharedVariant::Object(shared_from_this()));
    JSContextEnv context;
    context.browserId = m_browserId;
    return invoker->invokeFunction(context, self, arguments, 1, 0, 0) ? ZScriptResult::Ok : ZScriptResult::TypeMismatch;
}
