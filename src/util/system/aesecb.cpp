#include "aesecb.h"

#include "util/system/ciphercode.h"

namespace {

constexpr int BlockSize = 16;
constexpr int KeyBytes = 32;

} // namespace

int paddedBlockSize(int length)
{
    return length / BlockSize * BlockSize + BlockSize;
}

bool aesEncryptPadded(const QByteArray &key, const QByteArray &input, QByteArray &output)
{
    if (key.size() < KeyBytes)
        return false;
    const ZCipherCode *code = cipherCode();
    if (!code)
        return false;
    const int filling = paddedBlockSize(input.size()) - input.size();
    const QByteArray padded = input + QByteArray(filling, char(filling));
    output = code->aesEcb(true, key, KeyBytes, padded);
    return output.size() == padded.size();
}

bool aesDecryptPadded(const QByteArray &key, const QByteArray &input, QByteArray &output)
{
    if (key.size() < KeyBytes || input.isEmpty() || input.size() % BlockSize != 0)
        return false;
    const ZCipherCode *code = cipherCode();
    if (!code)
        return false;
    const QByteArray plain = code->aesEcb(false, key, KeyBytes, input);
    if (plain.size() != input.size())
        return false;
    const int filling = quint8(plain.back());
    if (filling > BlockSize)
        return false;
    output = plain.left(plain.size() - filling);
    return true;
}
