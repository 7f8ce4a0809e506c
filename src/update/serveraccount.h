#pragma once

#include <QString>
#include <QUrl>

// The update server and its account: settings of the product key, shared by the update check
// and the news bulletin.
namespace wl
{

struct ServerAccount {
    QString address; // ftp://, ftps://, sftp:// or https:// address of the server's folder
    QString user;
    QString password; // goes to the transfer only; never into an address, a message or a log
    bool passive = true;
};

// The maker's download page, opened in the browser when an update cannot be fetched.
inline constexpr const char *kDownloadPage = "https://www.vantorel.example/software.html";

// Reads the account from the product key (UpdateServer, UpdateUser, UpdatePassword,
// UpdatePassive in the list of settings).
ServerAccount readServerAccount();

// The folder address that files are fetched from, always ending in "/": a bare host name
// ("updates.example.org") means FTP. Invalid (isValid() false) when the text is empty, not an
// address, of another scheme, has no host, or carries a user name or password of its own.
QUrl serverFolderUrl(const QString &address);

} // namespace wl
