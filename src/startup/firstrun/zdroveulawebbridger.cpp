/*
 * Answers a page's call with a status: "ok" when openChecked() took the address, otherwise "error"
 * together with a message for the page.
 */
#include "zdroveulawebbridger.h"

#include "dozovov/script/zxwebviewjscontext.h"
#include "startup/firstrun/agreementdocuments.h"
#include "zrt/zcmc.h"

void ZDrovEulaWebBridger::open_from_browser(ZxWebViewJSContext &context)
{
    const bool opened = AgreementDocuments::openChecked(zrt::zcmc::value("EULA", "url"));
    context.setResult("callstatus", opened ? "ok" : "error");
    if (!opened)
        context.setResult("errormsg", "the address is not safe to open");
}
