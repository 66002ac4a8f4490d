#include "store/IniIndexCache.h"

IniText::KeyLine IniIndexCache::Find(const std::string& buffer, std::size_t bodyStart, std::string_view key)
{
    if (last_ >= indexes_.size() || indexes_[last_].BodyStart() != bodyStart) {
        last_ = indexes_.size();
        for (std::size_t i = 0; i < indexes_.size(); ++i)
            if (indexes_[i].BodyStart() == bodyStart) {
                last_ = i;
                break;
            }
        if (last_ == indexes_.size())
            indexes_.emplace_back(bodyStart);
    }
    return indexes_[last_].Find(buffer, bodyStart, key);
}
