/*
 * Wraps one borrowed table of message texts. Host gives a single function-local instance for the
 * library; Init binds only while nothing is bound, and every lookup goes through Has, which checks
 * the binding, the range and a null entry.
 */
#include "support/MessageTable.h"

MessageTable& MessageTable::Host()
{
    static MessageTable host;
    return host;
}

void MessageTable::Bind(const EcMessageTable& table)
{
    table_ = table;
    // A bound table with a null array gets count 0, so Has never indexes through null.
    if (!table_.texts)
        table_.count = 0;
    bound_ = true;
}

void MessageTable::Unbind()
{
    table_ = {nullptr, 0};
    bound_ = false;
}

int MessageTable::Init(const EcMessageTable* table)
{
    if (!bound_) {
        if (!table || !table->texts)
            return kInitRefused;
        Bind(*table);
    }
    // Once a table is bound, the answer depends on that table, not on the argument.
    return Has(kRequiredEntry) ? kInitAccepted : kInitRefused;
}

bool MessageTable::Has(std::uint32_t n) const
{
    return bound_ && n < table_.count && table_.texts[n] != nullptr;
}

const char* MessageTable::Text(std::uint32_t n) const
{
    return Has(n) ? table_.texts[n] : "";
}
