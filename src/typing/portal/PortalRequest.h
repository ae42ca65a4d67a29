#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace tp {

// The outcome of one desktop portal request: the code of its Response (0 granted, 1 refused by the
// user, 2 failed) and its results; `error` says why there was no Response at all.
struct PortalAnswer {
    bool answered = false;
    uint code = 2;
    QVariantMap results;
    QString error;

    bool Granted() const { return answered && code == 0; }
};

// A call of the desktop portal's RemoteDesktop that answers later, through a Response signal on a
// Request object: it listens there before calling (the answer can come before the call returns) and
// waits for it in a local event loop, at most `waitMs`.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    // `arguments` precede the options, which get the handle token that names the Request object.
    static PortalAnswer Call(QDBusConnection& bus, const QString& method, QVariantList arguments,
                             QVariantMap options, int waitMs);

private slots:
    void received(uint code, const QVariantMap& results);

private:
    PortalAnswer m_answer;
};

} // namespace tp
