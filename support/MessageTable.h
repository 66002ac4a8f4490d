#pragma once
// The message table: the host's translated texts, indexed by message number ("text N").
// The host owns the texts and keeps them alive while the library is loaded; the library
// only reads them. This header is free of Qt and is also included by the plug-ins, which
// receive the same table through their own DllInit.

#include <cstdint>

extern "C" {

// The table as it crosses a library boundary: texts[n] is text n (null when the host has
// none), count the number of entries in texts.
struct EcMessageTable {
    const char* const* texts;
    std::uint32_t count;
};

// The "DllInit" export of this library and of every library it loads at run time:
// 0 accepts the table, 11 refuses it (no table, or no entry 687).
typedef int (*EcDllInitFunction)(const EcMessageTable* table);

} // extern "C"

class MessageTable {
public:
    static constexpr int kInitAccepted = 0;
    static constexpr int kInitRefused = 11;
    // Entry that every host message file fills (with "***"); a table without it is refused.
    static constexpr std::uint32_t kRequiredEntry = 687;
    // The language code of the texts ("us" for English) and the language's own name.
    static constexpr std::uint32_t kLanguageCode = 312;
    static constexpr std::uint32_t kLanguageName = 311;

    // The table this library runs with, bound by its DllInit.
    static MessageTable& Host();

    // Keeps the array pointer and the count; the array itself stays the host's.
    void Bind(const EcMessageTable& table);
    void Unbind();
    bool IsBound() const { return bound_; }

    // The DllInit protocol: the first call with a table binds it (a null table, or one
    // without texts, is refused while nothing is bound); later calls keep the first
    // table. Returns kInitAccepted when the bound table has entry 687, else kInitRefused.
    int Init(const EcMessageTable* table);

    std::uint32_t Count() const { return bound_ ? table_.count : 0; }
    // Entry n exists and is not null.
    bool Has(std::uint32_t n) const;
    // Text n; "" while nothing is bound and for an entry that is missing or null.
    const char* Text(std::uint32_t n) const;
    // The bound table, to hand on to a plug-in's DllInit; null while nothing is bound.
    const EcMessageTable* Table() const { return bound_ ? &table_ : nullptr; }

private:
    EcMessageTable table_{nullptr, 0};
    bool bound_ = false;
};
