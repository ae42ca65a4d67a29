#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tp::test {

// A stub desktop portal offering RemoteDesktop `version` on a private session bus of its own, which
// records every call it receives and refuses the `refused` method (its Response says so), if any.
class PrivatePortal {
public:
    explicit PrivatePortal(int version, const QString& refused = {});
    ~PrivatePortal();
    PrivatePortal(const PrivatePortal&) = delete;
    PrivatePortal& operator=(const PrivatePortal&) = delete;

    // The private bus's address, for $DBUS_SESSION_BUS_ADDRESS.
    const QString& Address() const { return m_address; }
    // A connection of ours to the private bus.
    QDBusConnection Bus() const;
    // The calls received so far, one a line ("CreateSession", "key 97 1", ...).
    QStringList Calls();

private:
    QProcess m_bus;
    QProcess m_portal;
    QString m_address;
    QStringList m_calls;
};

} // namespace tp::test
