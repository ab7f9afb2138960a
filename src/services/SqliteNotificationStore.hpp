#pragma once
// Scheduled reminders in the data directory's database (table "notifications"),
// one row per identifier: placing a reminder replaces the row, withdrawing it
// deletes the row. A table that is not ours is moved aside and a fresh one made;
// rows that cannot be read are skipped with a log line. Opened read-only (beside a store
// the game must not write, and for listing), nothing in the file is ever changed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Notifications.hpp"
#include "platform/Result.hpp"

namespace rh {

struct ScheduledNotification {
    int id = 0;
    std::int64_t due_at = 0;  // unix seconds
    std::string title;
    std::string message;
    std::string details;
};

enum class NotificationAccess { ReadWrite, ReadOnly };

class SqliteNotificationStore final : public LocalNotifications {
public:
    using Clock = std::function<std::int64_t()>;  // unix seconds now

    // The failure names the file and SQLite's reason.
    static Result<std::unique_ptr<SqliteNotificationStore>> open(
        const std::filesystem::path& file, Clock clock = {}, NotificationAccess access = NotificationAccess::ReadWrite);
    ~SqliteNotificationStore() override;

    // Throw std::runtime_error when the database refuses the change, and always when read-only.
    void cancel(int id) override;
    void submit(const NotificationRequest& request) override;

    std::vector<ScheduledNotification> scheduled();
    std::int64_t now() const { return clock_(); }

private:
    struct Connection;
    SqliteNotificationStore(std::unique_ptr<Connection> connection, Clock clock);
    std::unique_ptr<Connection> connection_;
    Clock clock_;
};

// One line per reminder: "ID  due YYYY-MM-DD HH:MM:SS UTC  TITLE: MESSAGE", for a terminal:
// control characters and bidirectional or invisible formatting marks of the stored text show as '?'.
std::string describe(const ScheduledNotification& n);

}  // namespace rh
