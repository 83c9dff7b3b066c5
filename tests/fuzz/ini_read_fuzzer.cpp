// Input: section NUL key NUL document. Any bytes, any names: the reader must stay inside the
// document and hand back no more than a profile read can.

#include <cstdlib>

#include "runtime/ini/ini_document.h"
#include "tests/fuzz/fuzz_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvane;
    FuzzFields fields(data, size);
    const std::string_view section = fields.Next();
    const std::string_view key = fields.Next();
    const std::string_view document = fields.Rest();

    if (const auto value = FindIniValue(document, section, key)) {
        const bool lineBreak = value->find_first_of("\r\n") != std::string::npos;
        if (value->size() > kIniValueLimit || lineBreak || document.find(*value) == document.npos) {
            std::abort();
        }
    }
    if (IniFallbackValue(key).size() > kIniValueLimit) {
        std::abort();
    }
    return 0;
}
