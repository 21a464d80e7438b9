// The module's entry points: each panel is made on request and published as a property of the application, under the
// name that the name entry gives.

#include "accountpanel.h"
#include "badgepanel.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstring>

namespace {

constexpr char AccountPanelName[] = "zdrovaccountpanel.account";
constexpr char BadgePanelName[] = "zdrovaccountpanel.badge";

QPointer<AccountPanel> accountPanel;
QPointer<BadgePanel> badgePanel;

// Called with (null, 0) it gives the name's length; with a buffer of that length and one more byte it fills the name
// and gives 0.
int copyName(const char *name, char *buffer, int size)
{
    const int length = int(std::strlen(name));
    if (!buffer)
        return length;
    if (size < length)
        return -1;
    std::memcpy(buffer, name, size_t(length));
    return 0;
}

template <class Panel>
void publish(QPointer<Panel> &panel, const char *name)
{
    if (!panel)
        panel = new Panel;
    qApp->setProperty(name, QVariant::fromValue<QObject *>(panel.data()));
}

template <class Panel>
void withdraw(QPointer<Panel> &panel, const char *name)
{
    qApp->setProperty(name, QVariant());
    delete panel.data();
}

} // namespace

extern "C" {

void CreateAccountPanelImpl()
{
    publish(accountPanel, AccountPanelName);
}

int GetAccountPanelObjName(char *buffer, int size)
{
    return copyName(AccountPanelName, buffer, size);
}

void DeleteAccountPanelImpl()
{
    withdraw(accountPanel, AccountPanelName);
}

void CreateBadgePanelImpl()
{
    publish(badgePanel, BadgePanelName);
}

int GetBadgePanelObjName(char *buffer, int size)
{
    return copyName(BadgePanelName, buffer, size);
}

void DeleteBadgePanelImpl()
{
    withdraw(badgePanel, BadgePanelName);
}

} // extern "C"
