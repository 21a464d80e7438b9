#include "util/settings/zcoldstartupcheck.h"
#include "util/settings/zdrovutils.h"

#include <QCoreApplication>

#include <iostream>

// Prints what a cached getter answers in a new process.
int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("ardooffice");
    const QHash<QString, bool (*)()> getters{
        {"tabBar2024", ZDrovUtils::isTabBar2024Enabled},
        {"collapsable", ZDrovUtils::tabBarCommercialCollapsable},
        {"recoverFixedTabs", ZDrovUtils::isRecoverFixedTabsEnabled},
        {"splitButton", ZDrovUtils::isNewTabBtnUsingSplittedStyle},
        {"blackSkin", ZDrovUtils::isBlackSkinThemeSupported},
        {"notLandDirect", ZDrovUtils::supportFileNotLandDirect},
        {"coldStart",
         [] {
             ZColdStartupCheck::updateColdStartupReg();
             return ZColdStartupCheck::isColdStartup();
         }},
    };
    const QString name = QCoreApplication::arguments().value(1);
    if (getters.contains(name))
        std::cout << getters.value(name)();
    else
        std::cout << qPrintable(ZDrovUtils::appArguments().mid(1).join('|'));
}
