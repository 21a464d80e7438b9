#include "zdroveulawebbridger.h"

#include "startup/firstrun/agreementdocuments.h"
#include "zrt/zcmc.h"

void ZDrovEulaWebBridger::open_from_browser()
{
    AgreementDocuments::openChecked(zrt::zcmc::value("EULA", "url"));
}
