/*
 * Encrypts and decrypts with AES in ECB mode through the object that cipherCode() returns, and
 * converts to and from base64. The buffer functions add padding before encryption and take it off
 * after decryption; both go through aesEcb(), which reports failure as an empty array. The raw
 * base64 functions write to the caller's buffer without knowing its size, so the overloads for
 * byte arrays allocate first and then trim to the count returned.
 */
#include "zrtlitecrypto.h"

#include "util/system/ciphercode.h"

namespace zrtlite::crypto {

QByteArray aesEcb(bool encrypt, const QByteArray &key, KeySize keySize, const QByteArray &input)
{
    // A key longer than keySize is accepted and passed on whole, along with the size to use.
    if (key.size() < int(keySize))
        return {};
    const ZCipherCode *code = cipherCode();
    return code ? code->aesEcb(encrypt, key, int(keySize), input) : QByteArray();
}

QByteArray aesEncryptBuffer(const QByteArray &key, const QByteArray &plaintext)
{
    // Each padding byte holds the number of padding bytes, which lets aesDecryptBuffer() read it
    // from the last one. Thirteen bytes padded to 16 get three bytes of value 3.
    const int padding = aesPaddedSize(plaintext.size()) - plaintext.size();
    return aesEcb(true, key, KeySize::Aes256, plaintext + QByteArray(padding, char(padding)));
}

std::optional<QByteArray> aesDecryptBuffer(const QByteArray &key, const QByteArray &ciphertext)
{
    const QByteArray padded = aesEcb(false, key, KeySize::Aes256, ciphertext);
    // An empty array is how aesEcb() reports failure, and back() below needs at least one byte.
    if (padded.isEmpty() || padded.size() % AesBlockSize != 0)
        return std::nullopt;
    const int padding = uchar(padded.back());
    if (padding > AesBlockSize)
        return std::nullopt;
    // One block that ends in the value 16 leaves an empty array, which is a success and differs
    // from nullopt.
    return padded.chopped(padding);
}

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Filling = '=';
constexpr int GroupBytes = 3;
constexpr int GroupCharacters = 4;
constexpr int BitsPerCharacter = 6;

// The value of each byte in the alphabet, -1 for those outside it.
struct DecodingTable
{
    constexpr DecodingTable()
    {
        // All entries start as -1, so the loop over the alphabet must come second.
        for (int &entry : values)
            entry = -1;
        // The count stops short of the array's terminating zero, which is no base64 character.
        for (int index = 0; index < 64; ++index)
            values[uchar(Alphabet[index])] = index;
    }
    int values[256] = {};
};

constexpr DecodingTable Decoding;

bool isSkipped(char c)
{
    // The cast keeps bytes above 127 from becoming negative indexes. Line breaks and blanks are
    // among the characters skipped.
    return Decoding.values[uchar(c)] < 0 && c != Filling;
}

} // namespace

int base64EncodeRaw(const char *input, int length, char *output)
{
    if (!input || !output || length <= 0)
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(input);
    int written = 0;
    for (int start = 0; start < length; start += GroupBytes) {
        const int count = qMin(GroupBytes, length - start);
        quint32 group = quint32(bytes[start]) << 16;
        if (count > 1)
            group |= quint32(bytes[start + 1]) << 8;
        if (count > 2)
            group |= bytes[start + 2];
        for (int position = 0; position < GroupCharacters; ++position) {
            const int shift = (GroupCharacters - 1 - position) * BitsPerCharacter;
            // A group of count bytes fills count + 1 characters, and the rest is filling: the
            // single byte 0x4D gives the values 19 and 16, hence TQ==.
            output[written++] = position <= count ? Alphabet[(group >> shift) & 0x3f] : Filling;
        }
    }
    return written;
}

QByteArray base64Encode(const QByteArray &bytes)
{
    // Rounds up to whole groups: four bytes need two groups, eight characters.
    QByteArray text((bytes.size() + 2) / GroupBytes * GroupCharacters, Qt::Uninitialized);
    text.resize(base64EncodeRaw(bytes.constData(), bytes.size(), text.data()));
    return text;
}

int base64Decode(const char *input, int length, char *output)
{
    if (!input || !output || length <= 0)
        return 0;
    int end = length;
    // Filling and foreign characters at the end go together, so a line break after or between the
    // final = signs does no harm.
    while (end > 0 && (input[end - 1] == Filling || isSkipped(input[end - 1])))
        --end;

    int written = 0;
    quint32 group = 0;
    int filled = 0;
    // A group of n characters gives n - 1 bytes, and a lone character one.
    const auto flush = [&] {
        // TQ without its filling puts 0x4D0000 in the group, and of that only the top byte is
        // written.
        const int count = qMax(1, filled - 1);
        for (int index = 0; index < count; ++index)
            output[written++] = char(group >> (16 - 8 * index));
        // Characters are combined into the group by OR, so it must be zero again before the next
        // one.
        group = 0;
        filled = 0;
    };
    for (int index = 0; index < end; ++index) {
        const char c = input[index];
        if (isSkipped(c))
            continue;
        // A = with data after it is not skipped but counts as zero and keeps its place: TQ==TQ==
        // gives 0x4D, 0, 0, 0x4D.
        const int value = qMax(0, Decoding.values[uchar(c)]);
        group |= quint32(value) << ((GroupCharacters - 1 - filled) * BitsPerCharacter);
        if (++filled == GroupCharacters)
            flush();
    }
    if (filled)
        flush();
    return written;
}

QByteArray base64Decode(const QByteArray &text)
{
    // base64DecodedSize() must cover the most that the decoder can write. Skipped characters and
    // filling make the result shorter, hence the resize.
    QByteArray bytes(base64DecodedSize(text.size()), Qt::Uninitialized);
    bytes.resize(base64Decode(text.constData(), text.size(), bytes.data()));
    return bytes;
}

} // namespace zrtlite::crypto
