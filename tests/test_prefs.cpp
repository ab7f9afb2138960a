/*
 * Tests the SQLite preference store against real files in temporary directories: typed values,
 * absent and deleted keys, refused floats, and paths where no store can be made. Values are
 * written through one store object and read through the same one, a reopened one, or one held open
 * while another process writes. Forked children supply that second process and the one killed in
 * the middle of writing. What a child did reaches the parent through its exit status, a pipe, or
 * the database file itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/DebugLog.hpp"
#include "engine/SqlitePrefStore.hpp"
#include "support/StoreFiles.hpp"
#include "support/TestSupport.hpp"

namespace rh {
namespace {

namespace fs = std::filesystem;

// The file name is fixed, so two calls with the same directory open the same database; the reopen
// and two-process tests rest on this. Callers check the result before using it.
std::unique_ptr<SqlitePrefStore> open_in(const test::TempDir& dir) {
    return test::open_store(dir.path() / "prefs.sqlite3");
}

// A forked child that is killed and reaped however the test ends.
class Child {
public:
    // The body runs in the child on a copy of the parent's memory, so what it changes there is
    // lost to the parent. It ends in _exit, which skips destructors and exit handlers: the child
    // must not remove the shared temporary directory or carry on with the parent's tests.
    template <typename Body>
    explicit Child(Body&& body) : pid_(fork()) {
        if (pid_ == 0) {
            body();
            _exit(0);
        }
    }
    // Covers a failed ASSERT, which returns from the test before wait is reached. Once reaped, the
    // pid may belong to another process, hence the flag before the kill.
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }
    // A copy would kill and reap the same pid a second time.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    void kill_now() { kill(pid_, SIGKILL); }
    // Waits again when a signal interrupts it, and hands back the raw status, to be read with
    // WIFEXITED and WEXITSTATUS.
    int wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

private:
    // Positive in the parent, 0 in the child, and -1 if fork failed, which started reports as
    // false.
    pid_t pid_;
    bool reaped_ = false;
};

struct Stored {
    std::string key;
    PrefValue value;
};

// The type held in the variant picks the setter; get_if gives null for the other types, so one
// call stores one value.
void store_value(PrefStore& store, const Stored& s) {
    if (const int* i = std::get_if<int>(&s.value)) store.set_int(s.key, *i);
    if (const float* f = std::get_if<float>(&s.value)) store.set_float(s.key, *f);
    if (const std::string* t = std::get_if<std::string>(&s.value)) store.set_string(s.key, *t);
}

// Compares floats by their bits, so -0.0 and 0.0 differ.
void expect_reads_back(PrefStore& store, const Stored& s) {
    const auto raw = store.get_raw(s.key);
    ASSERT_TRUE(raw.has_value()) << s.key;
    // The stored type is compared before the value. The fallbacks used below, 12345 and "?", occur
    // in no sample, so a getter that falls back cannot pass by chance.
    ASSERT_EQ(raw->index(), s.value.index()) << s.key;
    if (const int* i = std::get_if<int>(&s.value)) {
        EXPECT_EQ(store.get_int(s.key, 12345), *i) << s.key;
    }
    if (const float* f = std::get_if<float>(&s.value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float(s.key, 12345.0f)), std::bit_cast<std::uint32_t>(*f))
            << s.key;
    }
    if (const std::string* t = std::get_if<std::string>(&s.value)) {
        EXPECT_EQ(store.get_string(s.key, "?"), *t) << s.key;
    }
}

const std::vector<Stored>& sample_values() {
    // Mostly the edges of each type: extreme ints, the smallest and largest floats, a zero with a
    // sign, text beyond ASCII, and an empty key. The string with an inner NUL is given its length
    // of 3, since built from the literal alone it would end after "a".
    static const std::vector<Stored> values = {
        {"zero", 0},
        {"positive", 42},
        {"negative", -7},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"tenth", 0.1f},
        {"negative float", -3.75f},
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"lowest float", std::numeric_limits<float>::lowest()},
        {"empty string", std::string()},
        {"word", std::string("Yes")},
        {"unicode", std::string("Rīf hunt \xF0\x9F\x90\xA0 サメ")},
        {"inner nul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
    };
    return values;
}

TEST(PrefStore, ValuesReadBackExactlyBeforeAndAfterReopen) {
    test::TempDir dir;
    {
        auto store = open_in(dir);
        ASSERT_TRUE(store);
        // Storing and checking are separate loops, so a key that overwrote another's value would
        // be noticed. The block then closes this store before the file is opened again.
        for (const Stored& s : sample_values()) store_value(*store, s);
        for (const Stored& s : sample_values()) expect_reads_back(*store, s);
    }
    auto reopened = open_in(dir);
    ASSERT_TRUE(reopened);
    for (const Stored& s : sample_values()) expect_reads_back(*reopened, s);
}

TEST(PrefStore, AbsentKeysReadAsTheCallersValueOrZero) {
    test::TempDir dir;
    auto store = open_in(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get_int("missing"), 0);
    EXPECT_EQ(store->get_int("missing", 5), 5);
    EXPECT_EQ(store->get_int("missing", -1), -1);
    EXPECT_EQ(store->get_float("missing"), 0.0f);
    EXPECT_EQ(store->get_float("missing", 1.0f), 1.0f);
    EXPECT_EQ(store->get_float("missing", -2.5f), -2.5f);
    EXPECT_EQ(store->get_string("missing"), "");
    EXPECT_EQ(store->get_string("missing", "none"), "none");
    // Asked after the reads above, which shows that reading with a fallback does not create the
    // key.
    EXPECT_FALSE(store->has_key("missing"));
    EXPECT_FALSE(store->get_raw("missing").has_value());
}

// One key holds an int, a float and a string in turn, and only the getter of the current type may
// see it. With 0.5f stored, get_int gives its fallback -9 and get_string "absent"; the string "3"
// is likewise not converted to the number 3.
TEST(PrefStore, ValueOfAnotherTypeReadsAsAbsent) {
    test::TempDir dir;
    auto store = open_in(dir);
    ASSERT_TRUE(store);
    const std::vector<Stored> cases = {{"k", 3}, {"k", 0.5f}, {"k", std::string("3")}};
    for (const Stored& s : cases) {
        store_value(*store, s);  // each case replaces the previous type under the same key
        const bool is_int = std::holds_alternative<int>(s.value);
        const bool is_float = std::holds_alternative<float>(s.value);
        EXPECT_EQ(store->get_int("k", -9), is_int ? 3 : -9);
        EXPECT_EQ(store->get_float("k", -9.0f), is_float ? 0.5f : -9.0f);
        EXPECT_EQ(store->get_string("k", "absent"), (!is_int && !is_float) ? "3" : "absent");
        EXPECT_TRUE(store->has_key("k"));
    }
}

// A deleted key has to look absent through each way of asking: has_key, get_raw and a getter's
// fallback.
TEST(PrefStore, DeletedKeysAreGone) {
    test::TempDir dir;
    auto store = open_in(dir);
    ASSERT_TRUE(store);
    for (const Stored& s : sample_values()) {
        store_value(*store, s);
        EXPECT_TRUE(store->has_key(s.key)) << s.key;
        store->delete_key(s.key);
        EXPECT_FALSE(store->has_key(s.key)) << s.key;
        EXPECT_FALSE(store->get_raw(s.key).has_value()) << s.key;
        EXPECT_EQ(store->get_int(s.key, 77), 77) << s.key;
        store->delete_key(s.key);  // deleting again is harmless
    }
}

TEST(PrefStore, KeysAreCaseSensitive) {
    test::TempDir dir;
    auto store = open_in(dir);
    ASSERT_TRUE(store);
    const std::vector<std::string> spellings = {"Selected_level", "selected_level", "SELECTED_LEVEL", "Selected_Level"};
    // The spellings get 10 to 13. Were case ignored, the last write would win and all four would
    // read 13.
    for (std::size_t i = 0; i < spellings.size(); ++i) store->set_int(spellings[i], static_cast<int>(i) + 10);
    for (std::size_t i = 0; i < spellings.size(); ++i)
        EXPECT_EQ(store->get_int(spellings[i]), static_cast<int>(i) + 10);
    store->delete_key("selected_level");
    EXPECT_EQ(store->get_int("Selected_level"), 10);
    EXPECT_FALSE(store->has_key("selected_level"));
}

// A refused write must neither replace an existing value nor create a new key, so both are tried
// with each non-finite value.
TEST(PrefStore, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    test::TempDir dir;
    auto store = open_in(dir);
    ASSERT_TRUE(store);
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    store->set_float("savedVolume", 0.25f);
    for (const float value : refused) {
        // Cleared each round, so that a message left by the previous value cannot satisfy the
        // check below.
        DebugLog::instance().clear();
        store->set_float("savedVolume", value);
        store->set_float("never stored", value);
        EXPECT_EQ(store->get_float("savedVolume"), 0.25f) << value;
        EXPECT_FALSE(store->has_key("never stored")) << value;
        EXPECT_TRUE(DebugLog::instance().contains("refused non-finite float for 'savedVolume'")) << value;
    }
}

TEST(PrefStore, WritesOfAnotherProcessAreSeen) {
    test::TempDir dir;
    auto watcher = open_in(dir);  // open across the child's writes, as a second running copy would be
    ASSERT_TRUE(watcher);
    Child child([&] {
        // The child opens its own store instead of using the inherited watcher, because an SQLite
        // connection must not be used across a fork.
        auto store = open_in(dir);
        if (!store) _exit(1);
        store->set_int("unlockLevel", 4);
        store->set_float("savedVolume", 0.3f);
        store->set_string("Coming_From_GP", "Yes");
    });
    ASSERT_TRUE(child.started());
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto reopened = open_in(dir);
    ASSERT_TRUE(reopened);
    // The casts give both pointers one type, which the braced list needs. The watcher shows that
    // an open store sees the new values, the reopened one that they are in the file.
    for (PrefStore* store : {static_cast<PrefStore*>(watcher.get()), static_cast<PrefStore*>(reopened.get())}) {
        EXPECT_EQ(store->get_int("unlockLevel"), 4);
        EXPECT_EQ(store->get_float("savedVolume"), 0.3f);
        EXPECT_EQ(store->get_string("Coming_From_GP"), "Yes");
    }
}

// Shared by the writing child and the final check, so both build the same key: 7 becomes "k7".
std::string numbered_key(std::int32_t i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// A read may return fewer bytes than asked, so it collects until a whole index is there. On end of
// file or an error it returns false, and index may then be partly overwritten and must not be
// used.
bool read_ack(int fd, std::int32_t& index) {
    auto* bytes = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = read(fd, bytes + got, sizeof index - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The child sends an index down the pipe only after set_int for it has returned. The parent kills
// it after at least 200 acknowledgements and then looks for each acknowledged key. Keys beyond the
// last one are not checked: the child may have died between storing and acknowledging.
TEST(PrefStore, AcknowledgedWritesSurviveTheProcessBeingKilled) {
    test::TempDir dir;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    Child writer([&] {
        close(acks[0]);
        auto store = open_in(dir);
        if (!store) _exit(1);
        // The limit is far above the 200 awaited, so that the child is still writing when the kill
        // comes.
        for (std::int32_t i = 0; i < 1'000'000; ++i) {
            store->set_int(numbered_key(i), i);
            if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
        }
    });
    // The parent must give up its own write end. While it stayed open, the reading loop after the
    // kill would never see the end of the pipe and would hang.
    close(acks[1]);
    ASSERT_TRUE(writer.started());

    std::int32_t last = -1;
    std::int32_t index = 0;
    while (last < 199 && read_ack(acks[0], index)) last = index;
    writer.kill_now();
    // Reaping first makes sure the writer is gone, so nothing more is added while the pipe is
    // drained.
    writer.wait();
    while (read_ack(acks[0], index)) last = index;  // acks already in the pipe count too
    close(acks[0]);
    // Fails if the writer stopped early, for example because its store did not open; the loop
    // below would then check little or nothing.
    ASSERT_GE(last, 199);

    auto store = open_in(dir);
    ASSERT_TRUE(store);
    for (std::int32_t i = 0; i <= last; ++i) ASSERT_EQ(store->get_int(numbered_key(i), -1), i) << numbered_key(i);
}

TEST(PrefStore, OpenFailsWhereNoFileCanBeCreated) {
    test::TempDir dir;
    const fs::path plain_file = dir.path() / "plain";
    {
        std::FILE* f = std::fopen(plain_file.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    // Three ways to fail: the parent is a plain file, a directory further up is a plain file, and
    // the path itself is a directory.
    const std::vector<fs::path> impossible = {plain_file / "prefs.sqlite3", plain_file / "deeper" / "prefs.sqlite3",
                                              dir.path()};
    for (const fs::path& file : impossible) {
        DebugLog::instance().clear();
        const auto opened = SqlitePrefStore::open(file);
        ASSERT_FALSE(opened) << file;
        EXPECT_NE(opened.message().find("cannot use the preference store " + file.string() + ": "), std::string::npos)
            << opened.message();
        // The same text has to be both returned to the caller and written to the log.
        EXPECT_TRUE(DebugLog::instance().contains(opened.message())) << file;
    }
}

TEST(PrefStore, OpenFailsInAReadOnlyDirectoryAndSaysWhy) {
    test::TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Others may pass through the outer directory but not write in the inner one. Without this the
    // ordinary user could be stopped earlier, at the outer directory, and get another reason.
    chmod(dir.path().c_str(), 0755);
    chmod(locked.c_str(), 0555);
    const std::string want = "cannot use the preference store " + (locked / "prefs.sqlite3").string() +
                             ": there is none yet, and " + locked.string() +
                             " does not let one be made there (Permission denied)";
    // 0: refused with the reason; else what the message was, on stderr.
    const int result = test::as_ordinary_user([&] {
        // Tried as an ordinary user because root is not held back by permission bits. The outcome
        // comes back as a number: 1 if the store opened after all, 2 if the message differed.
        const auto opened = SqlitePrefStore::open(locked / "prefs.sqlite3");
        if (opened) return 1;
        if (opened.message() == want) return 0;
        std::fprintf(stderr, "got: %s\n", opened.message().c_str());
        return 2;
    });
    // Write permission is given back so the temporary directory can be removed, and before the
    // check so that it happens either way.
    chmod(locked.c_str(), 0700);
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace rh
