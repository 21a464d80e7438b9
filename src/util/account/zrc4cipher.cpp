#include "zrc4cipher.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/arc4.h>

#include <algorithm>

struct ZRc4Cipher::State : CryptoPP::Weak::ARC4
{
};

ZRc4Cipher::ZRc4Cipher()
    : m_state(std::make_unique<State>())
{
}

ZRc4Cipher::~ZRc4Cipher() = default;

void ZRc4Cipher::setKey(const char *key, int length)
{
    // The key schedule never looks further than this, and the library refuses a longer key.
    const size_t used = std::min(size_t(length), m_state->MaxKeyLength());
    m_state->SetKey(reinterpret_cast<const CryptoPP::byte *>(key), used);
}

void ZRc4Cipher::process(char *data, int length)
{
    m_state->ProcessString(reinterpret_cast<CryptoPP::byte *>(data), size_t(length));
}
