#pragma once
// An SQLite VFS over the system's own that can make the disk full or a file read-only on
// demand, so tests meet those faults deterministically, as root too. Open a store with
// PrefStoreOptions{FaultyVfs::kName}.
namespace rh::test {

class FaultyVfs {
public:
    static constexpr const char* kName = "reefhunt-faulty";

    // Registers the VFS (once per process) and clears every fault.
    FaultyVfs();
    ~FaultyVfs();  // clears every fault
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // No byte can be added anywhere: writes fail with SQLITE_FULL, and a shared-memory index
    // that is not mapped yet cannot be made (SQLITE_IOERR_SHMSIZE), as on a real full disk.
    void set_disk_full(bool full);
    // Database files open read-only, as a file without write permission does.
    void set_read_only(bool read_only);
};

}  // namespace rh::test
