// libFuzzer entry for one reader; FUZZ_CHECK names its check from reader_checks.h.
#include "reader_checks.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString failure = dosewick::testing::FUZZ_CHECK(bytes);
    if (!failure.isEmpty())
        qFatal("%s", qPrintable(failure));
    return 0;
}
