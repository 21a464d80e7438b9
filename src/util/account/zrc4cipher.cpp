/*
 * Forwards the RC4 work to the functions behind cipherCode() and holds one stream, which lasts
 * until the next setKey() or the destruction.
 */
#include "zrc4cipher.h"

#include "util/system/ciphercode.h"

struct ZRc4Cipher::State
{
    const ZCipherCode *code = nullptr;
    void *stream = nullptr;

    void reset()
    {
        if (stream)
            code->deleteRc4(stream);
        stream = nullptr;
    }
    ~State() { reset(); }
};

ZRc4Cipher::ZRc4Cipher()
    : m_state(std::make_unique<State>())
{
}

ZRc4Cipher::~ZRc4Cipher() = default;

bool ZRc4Cipher::setKey(const char *key, int length)
{
    // The old stream has to go first, while code still points to the functions that made it.
    m_state->reset();
    m_state->code = cipherCode();
    if (m_state->code)
        m_state->stream = m_state->code->newRc4(key, length);
    return m_state->stream;
}

void ZRc4Cipher::process(char *data, int length)
{
    if (m_state->stream)
        m_state->code->processRc4(m_state->stream, data, length);
}
