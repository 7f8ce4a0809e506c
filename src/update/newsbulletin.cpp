/*
 * Fetches the news file from the update server and decides, per child, whether its news is new.
 * download refuses reentry through g_busy; takeNews compares the file's date mark with the one
 * stored for the child.
 */
#include "update/newsbulletin.h"

#include "common/apppaths.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "update/serveraccount.h"
#include "update/transfer.h"
#include "update/updaterules.h"

namespace wl::news
{

namespace
{
bool g_busy = false;
}

QString localPath()
{
    return appFolder() + QLatin1Char('/') + QString::fromLatin1(kFileName);
}

bool download()
{
    if (g_busy)
        return false;
    g_busy = true;
    Transfer transfer(readServerAccount());
    transfer.setConnectTimeoutMs(kTimeoutMs);
    const TransferResult r =
        transfer.download(QString::fromLatin1(kFileName), localPath(), kMaxBytes, kTimeoutMs);
    transfer.disconnect();
    g_busy = false;
    return r.ok();
}

Outcome takeNews(const QString &userName)
{
    using store::ReadIniValue;
    Outcome o;
    const QString path = localPath();
    o.dateMark = ReadIniValue(QStringLiteral("ndate"), QStringLiteral("ndate"), path);
    if (o.dateMark == setting::readText(setting::Pdate, userName))
        return o;
    // Stored before the text is read, so each date mark is fresh once per child; an equal mark
    // returns with fresh false and empty text.
    setting::writeText(setting::Pdate, o.dateMark, userName);
    o.text = plainNewsText(ReadIniValue(QStringLiteral("news"), QStringLiteral("news"), path));
    o.fresh = true;
    return o;
}

} // namespace wl::news
