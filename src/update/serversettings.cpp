#include "settings/settingdefs.h"
#include "update/serveraccount.h"

// Kept apart from the address rules so that the transfer needs no settings store.
namespace wl
{

ServerAccount readServerAccount()
{
    ServerAccount a;
    a.address = setting::readText(setting::UpdateServer);
    a.user = setting::readText(setting::UpdateUser);
    a.password = setting::readText(setting::UpdatePassword);
    a.passive = setting::readFlag(setting::UpdatePassive) != 0;
    return a;
}

} // namespace wl
