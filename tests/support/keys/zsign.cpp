// Signs files in place with a private key given as the hex text of its 32-byte seed: appends the Ed25519 signature of
// "ARDOSIG1" and the file's SHA-512, the key's id (the first 8 bytes of the public key's SHA-256) and "ARDOSIG1".
//
//     zsign KEYFILE FILE...

#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>
#include <cryptopp/xed25519.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The key file is read once and gives both the signer and the key's id; the files are then handled
// one by one, each read whole into memory before its trailer is appended. That trailer has a fixed
// length, 64 + 8 + 8 = 80 bytes, so it can be found from the file's end. The loop stops at the
// first file that fails, and those before it stay signed.
constexpr char Magic[] = "ARDOSIG1";
constexpr int KeyIdSize = 8;

std::string readAll(const char *path, bool &ok)
{
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = in.is_open() && !in.bad();
    return data;
}

const CryptoPP::byte *bytes(const std::string &text)
{
    return reinterpret_cast<const CryptoPP::byte *>(text.data());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: zsign KEYFILE FILE...\n";
        return 2;
    }
    bool ok = false;
    std::string hex = readAll(argv[1], ok);
    // For text that is all blanks the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased and the length check below refuses the key.
    hex.erase(hex.find_last_not_of(" \r\n\t") + 1);
    std::string seed;
    // The source pumps all its input at once and deletes the decoder and sink attached to it.
    CryptoPP::StringSource(hex, true, new CryptoPP::HexDecoder(new CryptoPP::StringSink(seed)));
    if (!ok || seed.size() != CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH) {
        std::cerr << "zsign: " << argv[1] << " holds no 32-byte key in hex\n";
        return 2;
    }
    const CryptoPP::ed25519Signer signer(bytes(seed));
    const auto &privateKey = static_cast<const CryptoPP::ed25519PrivateKey &>(signer.GetPrivateKey());
    std::string keyId(CryptoPP::SHA256::DIGESTSIZE, '\0');
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(&keyId[0]), privateKey.GetPublicKeyBytePtr(),
                                       CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH);
    keyId.resize(KeyIdSize);

    CryptoPP::AutoSeededRandomPool random;
    for (int i = 2; i < argc; ++i) {
        const std::string payload = readAll(argv[i], ok);
        if (!ok) {
            std::cerr << "zsign: cannot read " << argv[i] << '\n';
            return 1;
        }
        std::string message(Magic);
        message.resize(message.size() + CryptoPP::SHA512::DIGESTSIZE);
        // sizeof counts the terminating zero, hence the - 1: the digest fills bytes 8 to 71 of a
        // 72-byte message.
        CryptoPP::SHA512().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(&message[sizeof(Magic) - 1]),
                                           bytes(payload), payload.size());
        std::string signature(signer.MaxSignatureLength(), '\0');
        signer.SignMessage(random, bytes(message), message.size(), reinterpret_cast<CryptoPP::byte *>(&signature[0]));
        // Append mode keeps the content that was just signed.
        std::ofstream out(argv[i], std::ios::binary | std::ios::app);
        out << signature << keyId << Magic;
        // Flushing here brings out a write error, such as a full disk, while it can still be
        // reported.
        if (!out.flush()) {
            std::cerr << "zsign: cannot write " << argv[i] << '\n';
            return 1;
        }
    }
    return 0;
}
