// libFuzzer target: the project document loader.
#include "fuzzentries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An input that breaks a property is a finding like a crash.
    if (!fuzzing::projectDocument(data, size))
        std::abort();
    return 0;
}
