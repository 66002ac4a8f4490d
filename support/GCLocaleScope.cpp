#include "support/GCLocaleScope.h"

namespace {

// The C locale object; the library hands out a static one, so nothing is ever freed.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

GCLocaleScope::GCLocaleScope()
{
    if (locale_t c = CLocale())
        previous_ = uselocale(c);
}

GCLocaleScope::~GCLocaleScope()
{
    if (previous_ != nullptr)
        uselocale(previous_);
}
