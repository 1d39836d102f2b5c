#pragma once
/// @file
/// Reading and writing a file descriptor byte for byte, on every platform:
/// on Windows the stream is put in binary mode first, so that "\n" is written
/// as it is (no CRLF) and input is read as it is.

#include <cstddef>
#include <span>
#include <string_view>

namespace cli {

/// Reads what is there, up to buffer.size() bytes, from `fd`: the number of
/// bytes read, 0 at the end, or -1 with errno set.
[[nodiscard]] std::ptrdiff_t read_bytes(int fd, std::span<char> buffer);

/// Writes part of `text` to `fd`: the number of bytes written, or -1 with
/// errno set.
[[nodiscard]] std::ptrdiff_t write_bytes(int fd, std::string_view text);

/// Closes `fd`: 0, or -1 with errno set.
[[nodiscard]] int close_stream(int fd);

}  // namespace cli
