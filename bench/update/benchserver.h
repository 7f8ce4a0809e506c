#pragma once

#include <QString>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The three kinds of server the news fetch meets besides a working one, as addresses.
namespace benchserver
{

// A port on 127.0.0.1 that nobody listens on.
inline QString refusedAddress()
{
    return QStringLiteral("ftp://127.0.0.1:1/");
}

inline QString unresolvableAddress()
{
    return QStringLiteral("ftp://no-such-host.invalid/");
}

// Accepts connections (the system completes them) and never says a word.
class Silent
{
public:
    Silent()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&a), len) == 0 && ::listen(m_fd, 64) == 0)
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~Silent() { ::close(m_fd); }
    Silent(const Silent &) = delete;
    Silent &operator=(const Silent &) = delete;
    QString address() const { return QStringLiteral("ftp://127.0.0.1:%1/").arg(m_port); }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace benchserver
