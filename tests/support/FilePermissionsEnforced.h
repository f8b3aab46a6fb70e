// Makes file permissions apply to the calling thread even when it runs as root, as CI does: lowers
// the capabilities that let root read and search any file, and raises them again at the end.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class FilePermissionsEnforced {
public:
    FilePermissionsEnforced() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0; // this thread
        if (syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[kCapabilityWords] = {saved[0], saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        lowered_ = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~FilePermissionsEnforced() {
        if (lowered_)
            syscall(SYS_capset, &header, saved);
    }
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

    // False when the thread runs as root and its override could not be lowered.
    bool Enforced() const { return geteuid() != 0 || lowered_; }

private:
    static constexpr int kCapabilityWords = 2; // version 3 sets hold 64 capabilities
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[kCapabilityWords]{};
    bool lowered_ = false;
};

} // namespace testsupport
