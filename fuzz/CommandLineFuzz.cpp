// The command line's "/C:" and "/H:" switches.
#include "FuzzSetup.h"

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParseConnectSwitch(QString::fromUtf8(Bytes(data, size)));
    return 0;
}
