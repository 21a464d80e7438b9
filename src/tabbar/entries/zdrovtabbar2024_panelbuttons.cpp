#include "tabbar/core/zdrovtabbar2024_p.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "os/paths.h"
#include "tabs/tab/zdrovtab.h"
#include "util/unimplemented.h"

void ZDrovTabBar2024Private::onDrovCoworkTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onDrovCoworkTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024Private::isCoworkRequestForThisBar(const QString &request) const
{
    const QString path = JsonHelper::convertStringToQJson(request).value("halvernEntryFilePath").toString();
    const auto showsIt = [key = os::pathKey(path)](ZDrovTab *tab) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(tab->subPage());
        return document && os::pathKey(document->getDocPath()) == key;
    };
    return path.isEmpty() || findTabIf(showsIt);
}

void ZDrovTabBar2024Private::ensureOmbrelPanelButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureCoworkPanelButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureWebIMDockerPanelButton()
{
    DROV_UNIMPLEMENTED();
}
