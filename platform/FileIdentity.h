#pragma once
// What tells a file's text apart from any later text of it without reading it again: the
// file (device, inode), its size and the times of its last change. A text read earlier may
// stand in for a new read only while these are the same and the file system keeps them
// exactly, and only when the file had settled before it was read: a file changed within a
// clock tick of the read could change again within that tick and keep its times.

#include <cstdint>

namespace platform {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    // The text read with it may stand in for later reads while the file keeps this identity.
    bool reusable = false;

    bool SameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
};

} // namespace platform
