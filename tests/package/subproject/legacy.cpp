// Compiled at the consumer's standard, C++17, whatever vorn's targets ask for.
static_assert(__cplusplus == 201703L, "the consumer's own files are compiled as C++17");

int legacy_answer() { return 42; }
