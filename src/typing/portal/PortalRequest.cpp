#include "typing/portal/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>

namespace tp {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The Request object's path the portal derives from our unique name and the handle token.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return portalPath + "/request/" + sender + "/" + token;
}

} // namespace

PortalAnswer PortalRequest::Call(QDBusConnection& bus, const QString& method, QVariantList arguments,
                                 QVariantMap options, int waitMs) {
    static int requests = 0;
    const QString token = QStringLiteral("tallyport%1").arg(++requests);
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);

    PortalRequest request;
    QEventLoop loop;
    connect(&request, &QObject::objectNameChanged, &loop, &QEventLoop::quit);
    QString path = requestPath(bus, token);
    bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), &request,
                SLOT(received(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, remoteDesktop, method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, waitMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), &request,
                       SLOT(received(uint, QVariantMap)));
        request.m_answer.error = method + ": " + reply.errorMessage();
        return request.m_answer;
    }
    // An older portal may name the Request object otherwise: listen where it says.
    const QString returned = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!returned.isEmpty() && returned != path) {
        bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), &request,
                       SLOT(received(uint, QVariantMap)));
        path = returned;
        bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), &request,
                    SLOT(received(uint, QVariantMap)));
    }
    if (!request.m_answer.answered) {
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), &request,
                   SLOT(received(uint, QVariantMap)));
    if (!request.m_answer.answered)
        request.m_answer.error = method + ": the desktop portal did not answer";
    return request.m_answer;
}

void PortalRequest::received(uint code, const QVariantMap& results) {
    if (m_answer.answered)
        return;
    m_answer.answered = true;
    m_answer.code = code;
    m_answer.results = results;
    setObjectName(QStringLiteral("answered")); // ends the wait
}

} // namespace tp
