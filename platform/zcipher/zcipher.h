#pragma once

#include <QByteArray>

/// The ciphers that a few stored records use, on Crypto++, in a library of their own. Nothing links it: the shell
/// loads it when it first reads or writes such a record (util/system/ciphercode.h), so that a start neither maps
/// Crypto++'s code nor runs its static constructors. What it offers is this table, which its entry point returns.
struct ZCipherCode
{
    /// AES in CBC mode with PKCS #7 padding. The key has 16, 24 or 32 bytes and the vector at least 16. An empty input
    /// and any failure give an empty result.
    QByteArray (*aesCbc)(bool encrypt, const QByteArray &key, const QByteArray &iv, const QByteArray &input);
    /// AES without chaining, with the first keyBytes (16 or 32) of the key, which has at least as many: each whole
    /// block is transformed, and a shorter rest left as it is. Empty on a failure.
    QByteArray (*aesEcb)(bool encrypt, const QByteArray &key, int keyBytes, const QByteArray &input);
    /// An RC4 stream keyed with at most the first 256 bytes of the key, or null for an empty key.
    void *(*newRc4)(const char *key, int length);
    /// Enciphers or deciphers in place; a further call continues the stream.
    void (*processRc4)(void *stream, char *data, int length);
    void (*deleteRc4)(void *stream);
    /// The scrypt key derivation (RFC 7914): the cost a power of two above 1, the block size and the parallelism at
    /// least 1. Empty for parameters that it refuses or memory that it cannot have.
    QByteArray (*scrypt)(const QByteArray &secret, const QByteArray &salt, quint64 cost, quint32 blockSize,
                         quint32 parallelism, int length);
    /// RSA with PKCS #1 v1.5 padding. The public key is a DER SubjectPublicKeyInfo, the private one a DER PKCS #8
    /// record. An empty input, a bad key, a text too long for the key and any failure give an empty result.
    QByteArray (*rsaEncrypt)(const QByteArray &publicKey, const QByteArray &input);
    QByteArray (*rsaDecrypt)(const QByteArray &privateKey, const QByteArray &input);
    /// The SHA-512 digest (64 bytes) of length bytes at data, which may be a mapped file.
    QByteArray (*sha512)(const char *data, qint64 length);
    /// Whether the 64-byte signature is an Ed25519 signature of the message under the 32-byte public key. False for
    /// keys or signatures of another size and on any failure.
    bool (*ed25519Verify)(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature);
};

inline constexpr char ZCipherCodeEntry[] = "zcipherCode";
