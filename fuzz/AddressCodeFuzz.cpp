// The connect dialog's address box: a code is decoded, and a decoded address encodes to a code
// that decodes to it again.
#include "FuzzSetup.h"

#include "app/RandomSource.h"
#include "net/AddressCode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(Bytes(data, size));
    if (!IsAddressCode(text))
        return 0;
    const auto address = DecodeAddress(text);
    if (!address)
        return 0;
    RandomSource random;
    random.Seed(std::uint32_t(size));
    if (DecodeAddress(EncodeAddress(*address, random)) != address)
        std::abort();
    return 0;
}
