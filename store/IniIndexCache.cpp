/*
 * Finds a key through the index of the section at bodyStart: the index used last is tried first,
 * then each used one, else a recycled or new slot is reset for it.
 */
#include "store/IniIndexCache.h"

IniText::KeyLine IniIndexCache::Find(const std::string& buffer, std::size_t bodyStart, std::string_view key)
{
    if (last_ >= used_ || indexes_[last_].BodyStart() != bodyStart) {
        last_ = used_;
        for (std::size_t i = 0; i < used_; ++i)
            if (indexes_[i].BodyStart() == bodyStart) {
                last_ = i;
                break;
            }
        if (last_ == used_) {
            if (used_ == indexes_.size())
                indexes_.emplace_back();
            indexes_[used_++].Reset(bodyStart);
        }
    }
    return indexes_[last_].Find(buffer, bodyStart, key);
}
