#include "portal/PrivatePortal.h"

#include <QProcessEnvironment>

namespace tp::test {

PrivatePortal::PrivatePortal(int version, const QString& refused) {
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    while (!m_bus.canReadLine() && m_bus.waitForReadyRead(-1)) {
    }
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_portal.setProcessEnvironment(environment);
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral(TALLYPORT_SOURCE_DIR "/tests/portal/portal_stub.py"),
                          QString::number(version)};
    if (!refused.isEmpty())
        arguments.append(refused);
    m_portal.start(QStringLiteral("/usr/bin/python3"), arguments);
    // It owns the portal's name once it says "ready".
    while (!m_portal.canReadLine() && m_portal.waitForReadyRead(-1)) {
    }
    m_portal.readLine();
}

PrivatePortal::~PrivatePortal() {
    QDBusConnection::disconnectFromBus(QStringLiteral("private-portal"));
    m_portal.kill();
    m_portal.waitForFinished(-1);
    m_bus.kill();
    m_bus.waitForFinished(-1);
}

QDBusConnection PrivatePortal::Bus() const {
    return QDBusConnection::connectToBus(m_address, QStringLiteral("private-portal"));
}

QStringList PrivatePortal::Calls() {
    // The stub writes a call's line before it answers the call, so every line is in the pipe already.
    while (m_portal.waitForReadyRead(0)) {
    }
    while (m_portal.canReadLine())
        m_calls.append(QString::fromUtf8(m_portal.readLine()).trimmed());
    return m_calls;
}

} // namespace tp::test
