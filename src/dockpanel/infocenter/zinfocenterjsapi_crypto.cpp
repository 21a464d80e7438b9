/*
 * Answers the page's requests to encrypt, decrypt and hash a text. Each handler first records a
 * failure in its context and replaces it only in its last step, so a plain early return already
 * leaves a complete answer. The encrypting handlers can take their key from the settings, while
 * the decrypting ones need it from the caller. Cipher texts leave and arrive as Base64, and the
 * handlers keep no state between calls.
 */
#include "zinfocenterjsapi.h"

#include "dozovov/script/zxwebviewjscontext.h"
#include "util/system/ciphercode.h"
#include "zinfocentersettings.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

// The ciphers that the information-centre page shares with its server. The keys and the vector are settings, so that
// a deployment can change them; the defaults are those that the page ships with.
namespace {

constexpr int AesKeyLength = 16;
constexpr char CipherGroup[] = "cipher";
constexpr char AesKeyName[] = "aesKey";
constexpr char AesIvName[] = "aesIv";
constexpr char RsaKeyName[] = "rsaPublicKey";
constexpr char DefaultAesKey[] = "Rq6OdB4ibBm9PfGp";
constexpr char DefaultAesIv[] = "d3Hs8Kq1Vz6Lp0Xe";
constexpr char DefaultRsaPublicKey[] =
    "MIICIjANBgkqhkiG9w0BAQEFAAOCAg8AMIICCgKCAgEAtbs6A1UhgiKU8kG+Y1Tn1h8XvmSoYHMv1FpHINXQbwwXt3X/ut/"
    "j4FR0eSpkkfjG4GYnzo7tIziYZjF4xSrnc5rhmA9VVeIQttf9mTuiopztKFKKz0Ls6BXoHq6ERq+b2Q+bTGKs9ofNlpUCPzFu+"
    "dQdyGkGwX5cz6mwTYLgmmT114prFA09PlzzWUqajBKnbS8CW7v5FFJKdT15t0Zej6htXHu8Xc4wZaWBezWKVFOUpeszqI1MWOtlcbKxZgRddyan43S"
    "8baFqBq1Xtxa24nT32sfXxw7vAt/DkXhEAIglTZlhfrOpq3g9cYMbfH/kUhr3NQ5fPZjrJMh6yD579/"
    "an69l+VOkE0NEgnS9WP6F1pSdfbeW+kApoEtPnU99+oCUQ4Pi+gdzubFrxVOIrAT8i6E01lgAFgHz0c7AEYPspnTUTIJlv6KkB8kNxU43nWCrMqUE/"
    "nYMdUc85DsHqnaqCwvuKafVdS1gH2WVGf/hBPJK6jjSLCaAAmd/H39xstDcui6aORV1uSJxxqJW47qJS2fdRAOE/b2ZfLQA/"
    "5LXGwZ3WToUjudW5x8egbr/jmbV7tx/Hi1IxYRXjX3FuScY0HhwPa5bWEXeknqbVOsbkbh0cf+3gx/"
    "0aA4TFzXJBrBfHxs8CjZMLerLyb+t26nuPd9DxLGEtAyIQgv0xDa8CAwEAAQ==";

// The settings are opened anew for each call and nothing is cached here, so a changed key or
// vector counts from the next request on.
QString cipherSetting(const char *name, const char *defaultValue)
{
    ZInfoCenterSettings settings;
    settings.beginGroup(QLatin1String(CipherGroup));
    return settings.value(QLatin1String(name), QLatin1String(defaultValue)).toString();
}

// Works on its own copy, as the text comes by value. Only line feeds, tabs and carriage returns
// go: "QUJD\r\nREVG" becomes "QUJDREVG", which cipherBytes then decodes to "ABCDEF".
QString withoutBreaks(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("[\n\t\r]"));
    return text.remove(breaks);
}

// Cipher texts travel as Base64, which a page may have broken into lines.
QByteArray cipherBytes(const QString &text)
{
    return QByteArray::fromBase64(withoutBreaks(text).toLatin1());
}

// The alphabet has 62 characters, so bounded() yields an index from 0 to 61. All of them are ASCII
// and take one byte each in UTF-8, which makes a key of 16 characters exactly the 16 bytes of an
// AES-128 key; a character outside ASCII would make it longer.
bool generateAesKey(QString &key, int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    key.clear();
    for (int i = 0; i < length; ++i)
        key.append(alphabet.at(QRandomGenerator::system()->bounded(alphabet.size())));
    return key.size() == length;
}

// Both directions read the same vector from the settings, so a text encrypted before that setting
// changes does not decrypt properly after it. An empty output counts as failure, just like a
// missing cipher implementation.
bool aesCbc(bool encrypt, const QByteArray &key, const QByteArray &input, QByteArray &output)
{
    const ZCipherCode *code = cipherCode();
    if (!code)
        return false;
    output = code->aesCbc(encrypt, key, cipherSetting(AesIvName, DefaultAesIv).toUtf8(), input);
    return !output.isEmpty();
}

// With wrap the Base64 is applied to the clear text before encryption, apart from the Base64 of
// the finished cipher text: "abc" is encrypted as "YWJj". The receiver has to undo it, as
// clearText does under the same flag.
QByteArray clearBytes(const QString &data, bool wrap)
{
    const QByteArray bytes = data.toUtf8();
    return wrap ? bytes.toBase64() : bytes;
}

QString clearText(const QByteArray &bytes, bool wrap)
{
    return QString::fromUtf8(wrap ? QByteArray::fromBase64(bytes) : bytes);
}

void fail(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
}

// On success "result" holds a string, where a failure leaves the boolean false.
void succeed(ZxWebViewJSContext &context, const QString &result)
{
    context.setResult("result", result);
    context.setResult("callstatus", "ok");
}

} // namespace

void ZInfoCenterJsApi::aesEncryptData(ZxWebViewJSContext &context)
{
    fail(context);
    const QVariantMap args = parseContextArgs(context, true);
    const QString data = args.value("data").toString();
    if (data.isEmpty())
        return;
    QString key;
    if (args.value("anyKey").toBool()) {
        if (!generateAesKey(key, AesKeyLength))
            return;
    } else {
        key = cipherSetting(AesKeyName, DefaultAesKey);
        if (key.isEmpty())
            return;
    }
    QByteArray cipher;
    if (!aesCbc(true, key.toUtf8(), clearBytes(data, args.value("warpBase64").toBool()), cipher))
        return;
    succeed(context, QString::fromLatin1(cipher.toBase64()));
}

// The caller's key is used as its plain UTF-8 bytes, without Base64 decoding, and the key setting
// is not consulted. The vector still comes from the settings.
void ZInfoCenterJsApi::aesDecryptData(ZxWebViewJSContext &context)
{
    fail(context);
    const QVariantMap args = parseContextArgs(context, true);
    const QString data = args.value("data").toString();
    const QString key = args.value("key").toString();
    if (data.isEmpty() || key.isEmpty())
        return;
    QByteArray clear;
    if (!aesCbc(false, key.toUtf8(), cipherBytes(data), clear))
        return;
    succeed(context, clearText(clear, args.value("warpBase64").toBool()));
}

void ZInfoCenterJsApi::rsaEncryptData(ZxWebViewJSContext &context)
{
    fail(context);
    const QVariantMap args = parseContextArgs(context, true);
    const QString data = args.value("data").toString();
    const ZCipherCode *code = cipherCode();
    if (data.isEmpty() || !code)
        return;
    // The setting holds the key as Base64 text, so it is turned into bytes before the cipher code
    // gets it.
    const QByteArray publicKey = QByteArray::fromBase64(cipherSetting(RsaKeyName, DefaultRsaPublicKey).toLatin1());
    const QByteArray cipher = code->rsaEncrypt(publicKey, clearBytes(data, args.value("warpBase64").toBool()));
    if (cipher.isEmpty())
        return;
    succeed(context, QString::fromLatin1(cipher.toBase64()));
}

// Unlike the AES key, the private key is expected as Base64. It needs no withoutBreaks, because
// Qt's default decoding skips characters outside the Base64 alphabet.
void ZInfoCenterJsApi::rsaDecryptData(ZxWebViewJSContext &context)
{
    fail(context);
    const QVariantMap args = parseContextArgs(context, true);
    const QString data = args.value("data").toString();
    const QString key = args.value("key").toString();
    const ZCipherCode *code = cipherCode();
    if (data.isEmpty() || key.isEmpty() || !code)
        return;
    const QByteArray clear = code->rsaDecrypt(QByteArray::fromBase64(key.toLatin1()), cipherBytes(data));
    if (clear.isEmpty())
        return;
    succeed(context, clearText(clear, args.value("warpBase64").toBool()));
}

// Hashes the UTF-8 bytes and answers with 32 lowercase hex digits: "abc" gives
// 900150983cd24fb0d6963f7d28e17f72. An empty text is refused, although MD5 has a digest for it.
void ZInfoCenterJsApi::md5HashData(ZxWebViewJSContext &context)
{
    fail(context);
    const QString data = parseContextArgs(context, true).value("data").toString();
    if (data.isEmpty())
        return;
    succeed(context, QString::fromLatin1(QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Md5).toHex()));
}
