/*
 * Checks and reports calls and connections that are resolved by name at run time, where the
 * compiler cannot notice a wrong name. A failure leaves a line in the error log with the class and
 * member, and the caller learns of it from the returned value.
 */
#include "callbyname.h"

#include "zxloggerlite.h"

namespace dozovov {
namespace {

constexpr char LogTag[] = "callByName";

QString describe(const QObject *object, const char *member)
{
    return QStringLiteral("%1::%2").arg(object ? object->metaObject()->className() : "(null)", member);
}

// SIGNAL() and SLOT() put a one-character code before the signature.
const char *signatureOf(const char *member)
{
    // The member must come from SIGNAL() or SLOT(); a plain method name would lose its first
    // letter. logFailedCall() gets plain names and so does not pass through here.
    return member + 1;
}

bool hasMember(const QObject *object, const char *member)
{
    // Signatures are compared as text, so "open( const QString & )" has to be normalised to
    // "open(QString)" to be found.
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signatureOf(member))) >= 0;
}

} // namespace

void logFailedCall(const QObject *object, const char *member)
{
    ZxLoggerLite::writeError(LogTag, "cannot call " + describe(object, member));
}

QMetaObject::Connection connectByName(const QObject *sender, const char *signal, const QObject *receiver,
                                      const char *member, Qt::ConnectionType type)
{
    // Checking first also covers null objects, so connect() is only reached with two objects that
    // have the named members.
    if (hasMember(sender, signal) && hasMember(receiver, member)) {
        const QMetaObject::Connection connection = QObject::connect(sender, signal, receiver, member, type);
        // Repeating a unique connection yields an invalid connection, which is returned here
        // without an error line.
        if (connection || (type & Qt::UniqueConnection))
            return connection;
    }
    ZxLoggerLite::writeError(LogTag,
                             QStringLiteral("cannot connect %1 to %2")
                                 .arg(describe(sender, signatureOf(signal)), describe(receiver, signatureOf(member))));
    return {};
}

} // namespace dozovov
