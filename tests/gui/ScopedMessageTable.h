/*
 * Builds a sparse table of C strings indexed by message number from the given pairs and binds it
 * to MessageTable::Host() in place of any table bound before. The destructor unbinds it and leaves
 * no table bound. Copying is deleted because the host points into this object's vectors.
 */
#pragma once
// Binds a message table of the given texts to the host's table for the life of the object.

#include "support/MessageTable.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class ScopedMessageTable {
public:
    ScopedMessageTable(std::initializer_list<std::pair<std::uint32_t, std::string>> texts)
    {
        std::uint32_t count = 0;
        for (const auto& [number, text] : texts)
            count = std::max(count, number + 1);
        // Sized to the highest number + 1, so numbers not given stay null. A repeated number keeps
        // its last text. storage_ is never resized afterwards, so the c_str pointers stay valid
        // while the table is bound.
        storage_.resize(count);
        pointers_.assign(count, nullptr);
        for (const auto& [number, text] : texts) {
            storage_[number] = text;
            pointers_[number] = storage_[number].c_str();
        }
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind(EcMessageTable{pointers_.data(), count});
    }
    ~ScopedMessageTable() { MessageTable::Host().Unbind(); }
    ScopedMessageTable(const ScopedMessageTable&) = delete;
    ScopedMessageTable& operator=(const ScopedMessageTable&) = delete;

private:
    std::vector<std::string> storage_;
    std::vector<const char*> pointers_;
};
