extern "C" int probeAnswer()
{
    return 42;
}
