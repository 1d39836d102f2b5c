// libFuzzer target: the engine's UTF-8 decoder takes the same characters,
// and the same bytes for each ill-formed sequence, as ICU's U8_NEXT.

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/base/text/utf8.hpp"

// Both decoders start each round at the same byte, so the first difference is reported where it
// occurs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The cap of 1 MiB keeps the size well inside std::int32_t, the index type that U8_NEXT is
  // given.
  if (size > 1 << 20) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto length = static_cast<std::int32_t>(size);
  std::int32_t icu_pos = 0;
  std::size_t pos = 0;
  bool all_valid = true;
  while (icu_pos < length) {
    const std::int32_t start = icu_pos;
    UChar32 c = 0;
    U8_NEXT(data, icu_pos, length, c);
    const cli::utf8::Decoded ours = cli::utf8::decode(bytes, pos);
    // U8_NEXT leaves c negative for an ill-formed sequence, so code points are compared only when
    // ours is valid. The sizes must match either way, or the two walks would drift apart.
    if (ours.valid != (c >= 0) || (ours.valid && ours.code_point != static_cast<char32_t>(c)) ||
        ours.size != icu_pos - start) {
      std::fprintf(stderr, "at byte %d: ICU %d in %d bytes, ours %d in %u\n", start, c, icu_pos - start,
                   ours.valid ? static_cast<int>(ours.code_point) : -1, static_cast<unsigned>(ours.size));
      std::abort();
    }
    all_valid = all_valid && ours.valid;
    pos += ours.size;
  }
  if (cli::utf8::is_valid(bytes) != all_valid) {
    std::fputs("is_valid disagrees with the decoder\n", stderr);
    std::abort();
  }
  return 0;
}
