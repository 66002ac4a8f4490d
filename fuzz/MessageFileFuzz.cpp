// Message files from random bytes: a file is either rejected or every one of its texts is
// a terminated string inside the file's text area.

#include "support/MessageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MessageFile file;
    if (!file.Parse(bytes))
        return 0;
    std::size_t total = 0;
    for (std::uint32_t n = 0; n < file.Count(); ++n)
        total += std::strlen(file.Text(n)); // ASan catches a text that runs off its area
    if (total > file.Count() * size)
        std::abort(); // no text can be longer than the file
    EcMessageTable table = file.AsTable();
    if (table.count != file.Count() || (table.count > 0 && table.texts[0] != file.Text(0)))
        std::abort();
    MessageFile marked;
    std::uint32_t count = ReadMessageBuffer(bytes, marked);
    if (count != 0 && (count != file.Count() || std::strcmp(marked.Text(687), "***") != 0))
        std::abort();
    return 0;
}
