#pragma once

#include <exception>
#include <string>

// The one base of every error the program raises on purpose. Each carries
// the exact text the user is shown in the default error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A file that cannot be opened for reading and writing.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// An exact read that the file cannot satisfy.
class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

// A write that the system refuses, cuts short, or that would grow the file.
class EWriteError : public Exception {
public:
    EWriteError() : Exception("Stream write error") {}
};

// An index outside its table, or a value that does not fit its field.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// A conversion that has no result, such as a date outside years 1 to 9999.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The text the user sees for any exception that reaches a handler's guard.
std::string ErrorText(const std::exception& e);
