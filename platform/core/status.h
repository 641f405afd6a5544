// Outcomes of operations as values: the caller decides what a
// failure means, and nothing is thrown at the player.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Success, or a failure with a message that names what went wrong.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    Status() = default;
    explicit Status(std::string message) : error_(message.empty() ? "unknown error" : std::move(message)) {}
    std::string error_;
};

// A value, or a failure with its message.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Error(std::string message) { return Result(Status::Error(std::move(message))); }
    Result(Status failure) : status_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return status_.error(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

private:
    std::optional<T> value_;
    Status status_ = Status::Ok();
};

}  // namespace engine
