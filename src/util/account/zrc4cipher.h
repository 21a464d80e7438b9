#pragma once

#include <memory>

// The RC4 stream cipher, which the login cache's format asks for. It is weak: use it for nothing new.
class ZRc4Cipher
{
public:
    ZRc4Cipher();
    ~ZRc4Cipher();

    // Starts the stream anew. False for an empty key, or when the cipher cannot be loaded (util/system/ciphercode.h).
    bool setKey(const char *key, int length);
    // Enciphers or deciphers in place; a further call continues the stream. Without a key it leaves the data as it is.
    void process(char *data, int length);

private:
    struct State;
    const std::unique_ptr<State> m_state;
};
