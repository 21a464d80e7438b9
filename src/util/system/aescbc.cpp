#include "aescbc.h"

#include "util/system/ciphercode.h"

QByteArray encryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &plaintext)
{
    if (plaintext.isEmpty())
        return {};
    const ZCipherCode *code = cipherCode();
    return code ? code->aesCbc(true, key, iv, plaintext) : QByteArray();
}

QByteArray decryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext)
{
    if (ciphertext.isEmpty())
        return {};
    const ZCipherCode *code = cipherCode();
    return code ? code->aesCbc(false, key, iv, ciphertext) : QByteArray();
}
