// Windows: the wide command line, split as CommandLineToArgvW splits it and
// read as UTF-8; paths to and from UTF-16 file names; vorn started with
// words the ANSI code page cannot hold.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base/platform/command_line.hpp"
#include "cli/base/platform/path_text.hpp"
#include "cli/base/platform/utf16.hpp"
#include "cli/describe/help/program_name.hpp"
#include "vorn/model/json_form.hpp"
#include "vorn/model/text_form.hpp"
#include "vorn/parse/try_parse_cli.hpp"

namespace {

std::u16string units(std::wstring_view wide) { return {wide.begin(), wide.end()}; }

// The words the system splits `line` into.
std::vector<std::u16string> system_split(const std::wstring& line) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::u16string> out;
  for (int i = 0; i < count; ++i) out.push_back(units(words[i]));
  LocalFree(static_cast<HLOCAL>(words));
  return out;
}

TEST(WindowsCommandLine, SplitAsTheSystemSplitsIt) {
  const std::vector<std::wstring> lines = {
      L"vorn.exe send bob",
      L"\"C:\\Program Files\\vorn.exe\" send \"a b\" c",
      L"C:\\tools\\vorn.exe\t a\\\\b  \"c\\\"d\" e\\\\\\\"f",
      L"vorn \"a\"\"b\" \"\"\"c\"\"\" \"\" x",
      L"vorn a\\\\\\\\\"b c\" d",
      L"vorn \"unclosed \\\\",
      L"vorn \"\"\"\"\"\" \"\"\"\" \"\"",
      L"vorn h\u00E9llo \u2603 \u65E5\u672C \U0001F600 \"a \xD800 b\"",
      L"\"vorn\"x y",
  };
  for (const std::wstring& line : lines) {
    SCOPED_TRACE(cli::utf16::wtf8_of(units(line)));
    EXPECT_EQ(cli::utf16::split_command_line(units(line)), system_split(line));
  }
}

TEST(WindowsProgramName, FileNameWithoutDirectoryOrExe) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Z:\\work\\build\\app\\vorn.exe", "vorn"},
      {"C:/tools/vorn.EXE", "vorn"},
      {"vorn.Exe", "vorn"},
      {"vorn", "vorn"},
      {"a\\b/vorn-dev.exe", "vorn-dev"},
      {".exe", ".exe"},
      {"vorn.exe.txt", "vorn.exe.txt"},
  };
  for (const auto& [word, name] : cases) {
    EXPECT_EQ(cli::platform::program_file_name(word), name) << word;
    EXPECT_EQ(cli::program_name(std::vector<std::string>{word}), name) << word;
  }
}

// A file made from a path has the UTF-16 name the text stands for, and its
// name read back from the directory is the same text. (Not with a lone
// surrogate: Wine keeps file names in UTF-8 on a POSIX file system.)
TEST(WindowsPaths, FileNamesRoundTrip) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / L"vorn-windows-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::vector<std::pair<std::string, std::wstring>> names = {
      {"d\u00E9 \u2603 \u65E5\u672C \U0001F600.txt", L"d\u00E9 \u2603 \u65E5\u672C \U0001F600.txt"},
  };
  for (const auto& [text, name] : names) {
    SCOPED_TRACE(text);
    const std::filesystem::path path = cli::path_from_text(text);
    EXPECT_EQ(path.native(), name);
    std::ofstream(dir / path) << "x";
    EXPECT_TRUE(std::filesystem::exists(dir / name));
    bool listed = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      listed = listed || cli::path_text(entry.path().filename()) == text;
    }
    EXPECT_TRUE(listed);
  }
  std::filesystem::remove_all(dir);
}

struct Outcome {
  DWORD status = 0;
  std::string out;
};

// Starts vorn with `arguments` after its name and captures standard output
// (standard error goes there too); `variable` set to `value` for it.
Outcome run_vorn(const std::wstring& arguments, const wchar_t* variable = nullptr, const wchar_t* value = nullptr) {
  SECURITY_ATTRIBUTES inherit{
      .nLength = sizeof(SECURITY_ATTRIBUTES), .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  EXPECT_NE(CreatePipe(&read_end, &write_end, &inherit, 0), 0);
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  const std::filesystem::path program = cli::path_from_text(VORN_PROGRAM);
  std::wstring line = L"\"" + program.native() + L"\" " + arguments;
  if (variable != nullptr) SetEnvironmentVariableW(variable, value);
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  if (variable != nullptr) SetEnvironmentVariableW(variable, nullptr);
  CloseHandle(write_end);
  Outcome run;
  EXPECT_NE(started, 0);
  if (started != 0) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) run.out.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(read_end);
  return run;
}

// What vorn prints for `words` into a pipe, made here by the same parse.
std::string expected_text(const std::vector<std::string>& words) {
  const cli::Result<vorn::Cli, cli::Error> result = vorn::try_parse_cli(words);
  if (!result) return result.error().render(cli::RenderOptions{});
  return vorn::debug_text(*result->command, /*pretty=*/true) + "\n";
}

// Windows has no SIGPIPE: a reader that has gone is a write failure like any other, named as such.
TEST(WindowsConsole, AReaderThatHasGoneIsABrokenPipe) {
  SECURITY_ATTRIBUTES inherit{
      .nLength = sizeof(SECURITY_ATTRIBUTES), .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
  HANDLE out_read = nullptr;
  HANDLE out_write = nullptr;
  HANDLE err_read = nullptr;
  HANDLE err_write = nullptr;
  ASSERT_NE(CreatePipe(&out_read, &out_write, &inherit, 0), 0);
  ASSERT_NE(CreatePipe(&err_read, &err_write, &inherit, 0), 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  CloseHandle(out_read);  // gone before vorn writes
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  const std::filesystem::path program = cli::path_from_text(VORN_PROGRAM);
  std::wstring line = L"\"" + program.native() + L"\" --help";
  PROCESS_INFORMATION process{};
  ASSERT_NE(
      CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process), 0);
  CloseHandle(out_write);
  CloseHandle(err_write);
  std::string err;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(err_read, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) err.append(buffer, got);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(err_read);
  EXPECT_EQ(status, 74U);
  EXPECT_EQ(err, "vorn: cannot write to standard output: Broken pipe\n");
}

TEST(WindowsCommandLine, WordsBeyondTheCodePageReachVornAsUtf8) {
  const Outcome run = run_vorn(L"send \"h\u00E9llo \u2603\" \"\u65E5\u672C \U0001F600\"");
  EXPECT_EQ(run.status, 0U);
  EXPECT_EQ(run.out, expected_text({"vorn", "send", "h\u00E9llo \u2603", "\u65E5\u672C \U0001F600"}));
  EXPECT_NE(run.out.find("target: \"h\u00E9llo \u2603\""), std::string::npos) << run.out;
}

// A lone surrogate: refused for a text value, kept for a path, whose text
// converts back to the same UTF-16.
TEST(WindowsCommandLine, ALoneSurrogateIsRefusedAsTextAndKeptInAPath) {
  const std::wstring lone = std::wstring(L"a") + wchar_t(0xD800) + L"b";
  const std::string lone_text =
      "a\xED\xA0\x80"
      "b";

  const Outcome text = run_vorn(L"send " + lone);
  EXPECT_EQ(text.status, 2U);
  EXPECT_EQ(text.out, expected_text({"vorn", "send", lone_text}));
  EXPECT_NE(text.out.find("not valid UTF-8"), std::string::npos) << text.out;

  const Outcome path = run_vorn(L"new-alarm a b --message-file " + lone);
  EXPECT_EQ(path.status, 0U);
  EXPECT_EQ(path.out, expected_text({"vorn", "new-alarm", "a", "b", "--message-file", lone_text}));
  EXPECT_NE(path.out.find("\"a\\xED\\xA0\\x80b\""), std::string::npos) << path.out;

  const Outcome json = run_vorn(L"new-alarm a b --message-file " + lone, L"VORN_OUTPUT", L"json");
  EXPECT_EQ(json.status, 0U);
  const std::string hex = "\"message_file_hex\":\"61eda08062\"";
  ASSERT_NE(json.out.find(hex), std::string::npos) << json.out;
  EXPECT_EQ(cli::path_from_text(lone_text).native(), lone);
}

}  // namespace
