// Fuzz target: the conversions between UTF-16 units and bytes
// (cli/base/platform/utf16.hpp), each against a reference built on ICU's
// UTF-8 and UTF-16 macros. The input is read twice, as bytes and as units.
//  - units_of(bytes): at each place, the character ICU's strict decoder
//    reads there, as one unit or a surrogate pair; else a surrogate written
//    as WTF-8 (ED A0..BF 80..BF), as its one unit; else the byte alone, as
//    U+DC00 plus the byte.
//  - bytes_of(units_of(bytes)) is the bytes again, unless they hold a
//    surrogate written as WTF-8, which strict UTF-8 never holds; even then
//    units_of() reads the answer back as the same units.
//  - wtf8_of(units): each pair as its character, each lone surrogate as the
//    three bytes of its value; valid UTF-16 gives what ICU's converter gives.
//  - units_of() reads wtf8_of(units) and bytes_of(units) back as the units,
//    and bytes_of() gives the lone U+DC80..U+DCFF as their bytes exactly when
//    that form reads back as the units.
// A broken property prints the input in hex and aborts.

#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/base/platform/utf16.hpp"

// ICU's U16_* and U8_* macros convert between its signed UChar32 and unsigned units inside them.
#pragma GCC diagnostic ignored "-Wsign-conversion"

namespace {

[[noreturn]] void broken(const char* what, std::string_view input) {
  std::fprintf(stderr, "property broken: %s\ninput:", what);
  for (const char byte : input) std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<std::uint8_t>(byte)));
  std::fputc('\n', stderr);
  std::abort();
}

void append_units(std::u16string& out, UChar32 c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    out += static_cast<char16_t>(U16_LEAD(c));
    out += static_cast<char16_t>(U16_TRAIL(c));
  }
}

// Whether bytes[pos] starts a surrogate as WTF-8 writes it.
bool wtf8_surrogate_at(std::string_view bytes, std::size_t pos) {
  const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[pos + k]); };
  return bytes.size() - pos >= 3 && at(0) == 0xED && at(1) >= 0xA0 && at(1) <= 0xBF && at(2) >= 0x80 && at(2) <= 0xBF;
}

// units_of() as its header describes it, on ICU's strict decoder.
std::u16string reference_units(std::string_view bytes, bool& holds_wtf8_surrogate) {
  std::u16string out;
  holds_wtf8_surrogate = false;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int32_t>(bytes.size());
  std::int32_t pos = 0;
  while (pos < length) {
    std::int32_t next = pos;
    UChar32 c = 0;
    U8_NEXT(data, next, length, c);
    if (c >= 0) {
      append_units(out, c);
      pos = next;
    } else if (wtf8_surrogate_at(bytes, static_cast<std::size_t>(pos))) {
      holds_wtf8_surrogate = true;
      out += static_cast<char16_t>(0xD000 | ((data[pos + 1] & 0x3FU) << 6U) | (data[pos + 2] & 0x3FU));
      pos += 3;
    } else {
      out += static_cast<char16_t>(0xDC00 + data[pos]);
      ++pos;
    }
  }
  return out;
}

// wtf8_of() as its header describes it: ICU's U16_NEXT gives a lone surrogate as its value.
std::string reference_wtf8(std::u16string_view units) {
  std::string out;
  const auto length = static_cast<std::int32_t>(units.size());
  std::int32_t pos = 0;
  while (pos < length) {
    UChar32 c = 0;
    U16_NEXT(units.data(), pos, length, c);
    std::uint8_t buffer[4];
    std::int32_t size = 0;
    U8_APPEND_UNSAFE(buffer, size, c);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
  }
  return out;
}

// The units with each lone U+DC80..U+DCFF as the byte it stands for.
std::string escaped_bytes(std::u16string_view units) {
  std::string out;
  const auto length = static_cast<std::int32_t>(units.size());
  std::int32_t pos = 0;
  while (pos < length) {
    const std::int32_t start = pos;
    UChar32 c = 0;
    U16_NEXT(units.data(), pos, length, c);
    if (pos - start == 1 && c >= 0xDC80 && c <= 0xDCFF) {
      out += static_cast<char>(c - 0xDC00);
    } else {
      out += reference_wtf8(units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start)));
    }
  }
  return out;
}

bool valid_utf16(std::u16string_view units) {
  const auto length = static_cast<std::int32_t>(units.size());
  std::int32_t pos = 0;
  while (pos < length) {
    UChar32 c = 0;
    U16_NEXT(units.data(), pos, length, c);
    if (U_IS_SURROGATE(c)) return false;
  }
  return true;
}

std::string icu_utf8(std::u16string_view units) {
  std::string out(units.size() * 3, '\0');
  std::int32_t size = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<std::int32_t>(out.size()), &size, units.data(),
              static_cast<std::int32_t>(units.size()), &status);
  if (U_FAILURE(status)) std::abort();
  out.resize(static_cast<std::size_t>(size));
  return out;
}

void check_bytes(std::string_view bytes) {
  bool holds_wtf8_surrogate = false;
  const std::u16string units = cli::utf16::units_of(bytes);
  if (units != reference_units(bytes, holds_wtf8_surrogate)) broken("units_of() reads other units", bytes);
  const std::string back = cli::utf16::bytes_of(units);
  if (!holds_wtf8_surrogate && back != bytes) broken("bytes_of(units_of(bytes)) is not the bytes", bytes);
  if (cli::utf16::units_of(back) != units) broken("units_of(bytes_of(units_of(bytes))) is not units_of(bytes)", bytes);
}

void check_units(std::u16string_view units, std::string_view input) {
  const std::string wtf8 = cli::utf16::wtf8_of(units);
  if (wtf8 != reference_wtf8(units)) broken("wtf8_of() writes other bytes", input);
  if (valid_utf16(units) && wtf8 != icu_utf8(units)) broken("wtf8_of() of valid UTF-16 is not ICU's UTF-8", input);
  if (cli::utf16::units_of(wtf8) != units) broken("units_of(wtf8_of(units)) is not the units", input);
  const std::string bytes = cli::utf16::bytes_of(units);
  if (cli::utf16::units_of(bytes) != units) broken("units_of(bytes_of(units)) is not the units", input);
  const std::string escaped = escaped_bytes(units);
  const std::string expected = cli::utf16::units_of(escaped) == units ? escaped : wtf8;
  if (bytes != expected) broken("bytes_of() chose the other form", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1U << 16U) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_bytes(input);
  // The same input as units, low byte first: a spare last byte is left out.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8U));
  }
  check_units(units, input);
  return 0;
}
