#pragma once

#include <memory>

// The RC4 stream cipher, which the login cache's format asks for. It is weak: use it for nothing new.
class ZRc4Cipher
{
public:
    ZRc4Cipher();
    ~ZRc4Cipher();

    // Starts the stream anew. The key must not be empty.
    void setKey(const char *key, int length);
    // Enciphers or deciphers in place; a further call continues the stream.
    void process(char *data, int length);

private:
    struct State;
    const std::unique_ptr<State> m_state;
};
