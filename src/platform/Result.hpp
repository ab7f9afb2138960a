#pragma once
// A value or the reason there is none. Start-up steps return one so that the cause of a
// failure (path, errno text, SQLite message) reaches main, which prints it and exits.
#include <string>
#include <utility>
#include <variant>

namespace rh {

struct Failure {
    static constexpr int kStartupStatus = 2;

    std::string message;          // what went wrong and why, for the user
    int status = kStartupStatus;  // the process exit status this failure means
};

inline Failure fail(std::string message, int status = Failure::kStartupStatus) {
    return Failure{std::move(message), status};
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}            // NOLINT: implicit by design
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success.
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T take() { return std::move(std::get<0>(state_)); }

    // Only on failure.
    const Failure& failure() const { return std::get<1>(state_); }
    const std::string& message() const { return failure().message; }

private:
    std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}  // NOLINT: implicit by design

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Failure& failure() const { return failure_; }
    const std::string& message() const { return failure_.message; }

private:
    Failure failure_;
    bool ok_ = true;
};

}  // namespace rh
