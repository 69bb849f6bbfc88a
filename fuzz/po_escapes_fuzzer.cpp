#include <cstdlib>
#include <string_view>

#include "ondrel/errors.h"
#include "ondrel/po_escapes.h"

// The input is the text of a PO file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ondrel::RefuseNulInPo(text, "fuzz.po");
    } catch (const ondrel::FormatError& e) {
        if (std::string_view(e.what()).find("fuzz.po:") != 0) std::abort();  // names the file
    }
    return 0;
}
