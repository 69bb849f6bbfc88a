#pragma once

// gettext's PO files write texts as C strings with escapes; the library that reads them hands each
// text over as a C string, so an escaped NUL ("\0", "\000", "\x00") cuts the text short there
// without a word. The file is scanned for one before it is read.

#include <string>
#include <string_view>

namespace ondrel {

// Throws FormatError naming `file`, the line and the message when a quoted string of a msgid,
// msgid_plural, msgctxt or msgstr holds a NUL, escaped or as a byte. Comments, obsolete messages
// among them, are not read. Malformed lines are left to the PO reader.
void RefuseNulInPo(std::string_view text, const std::string& file);

}  // namespace ondrel
