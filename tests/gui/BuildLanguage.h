#pragma once
// The texts of one language of the build's message files, bound as the host's table; the texts
// stay held until the next Bind or the end of the object.

#include "interface/EditorConfig.h"
#include "support/MessageFile.h"
#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

class BuildLanguage {
public:
    void Bind(const char* code)
    {
        ASSERT_GT(ReadMessageFile(test_paths::BuildInstallDir() + "/Msg/msg_" + code + ".bin", file_), 0u);
        texts_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, file_.Count()), nullptr);
        for (std::uint32_t n = 0; n < file_.Count(); ++n)
            texts_[n] = file_.Text(n);
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind(EcMessageTable{texts_.data(), static_cast<std::uint32_t>(texts_.size())});
    }

private:
    MessageFile file_;
    std::vector<const char*> texts_;
};
