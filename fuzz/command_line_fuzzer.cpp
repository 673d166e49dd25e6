// libFuzzer target for the command line (ParseCommandLine). The input is a
// list of arguments, each either a piece of the options' own spelling
// (whole or cut short, with or without a value) or raw bytes, so most runs
// build command lines the parser takes in part.
//
// What must hold for any argv:
// - exactly one action; a complaint with a refusal and only then, one line
//   starting "tulvar: ", with no control character in it;
// - the same argv read twice gives the same answer (getopt's state is
//   reset), and the arguments are left as they were, in their order;
// - options are taken in order until help, the version or a mistake
//   decides: a first argument "--help", "-h", "--version" or "-V" decides
//   whatever follows it;
// - a command line the parser runs with stays so with one more --ascii;
//   with "--help" after it, it shows the help; with an operand after it,
//   or "--" and any argument, it is refused, naming that argument.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace {

using tulvar::CommandLine;
using tulvar::ParseCommandLine;

void Require(bool condition) {
  if (!condition) std::abort();
}

// What the parser's answer is made of, to compare two of them.
struct Answer {
  CommandLine::Action action;
  std::string complaint;
  bool ascii;
  int colours;
  int language;
  friend bool operator==(const Answer&, const Answer&) = default;
};

Answer Parse(const std::vector<std::string>& arguments) {
  std::vector<std::string> copies = arguments;
  copies.insert(copies.begin(), "tulvar");
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  const std::vector<char*> pointers = argv;
  argv.push_back(nullptr);
  const CommandLine parsed = ParseCommandLine(static_cast<int>(pointers.size()), argv.data());
  // The arguments untouched: not reordered, not written into.
  Require(std::vector<char*>(argv.begin(), argv.end() - 1) == pointers);
  for (std::size_t i = 1; i < copies.size(); ++i) Require(copies[i] == arguments[i - 1]);
  const bool refused = parsed.action == CommandLine::Action::kRefuse;
  Require(refused == !parsed.complaint.empty());
  if (refused) {
    Require(parsed.complaint.starts_with("tulvar: "));
    for (const char c : parsed.complaint) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return {parsed.action, parsed.complaint, parsed.terminal.glyphs == tulvar::GlyphSet::kAscii,
          parsed.terminal.colours ? static_cast<int>(*parsed.terminal.colours) : -1,
          static_cast<int>(parsed.terminal.language)};
}

constexpr std::string_view kPieces[] = {
    "--help", "-h",      "--version", "-V",     "--colors=", "--colors", "16",     "256", "truecolor",
    "auto",   "--ascii", "--lang=",   "--lang", "pl",        "en",       "--",     "-",   "-hV",
    "-x",     "--col",   "--he",      "=",      "--ascii=1", "scan",     "--vers", "-Vh", "--lang=de",
};

std::vector<std::string> ArgumentsFrom(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while (at < size && arguments.size() < 12) {
    const std::uint8_t choice = data[at++];
    std::string argument;
    if (choice < 128) {
      const std::string_view piece = kPieces[choice % std::size(kPieces)];
      argument = piece;
      // Now and then a value or a second piece joined on.
      if (choice & 64 && at < size) argument += kPieces[data[at++] % std::size(kPieces)];
    } else {
      // Raw bytes up to a NUL or the end, as many as the choice says.
      const std::size_t length = choice - 128;
      while (at < size && argument.size() < length && data[at] != 0)
        argument.push_back(static_cast<char>(data[at++]));
      if (at < size && data[at] == 0) ++at;
    }
    arguments.push_back(argument);
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = ArgumentsFrom(data, size);
  const Answer answer = Parse(arguments);
  Require(Parse(arguments) == answer);

  if (!arguments.empty()) {
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h") Require(answer.action == CommandLine::Action::kShowHelp);
    if (first == "--version" || first == "-V") Require(answer.action == CommandLine::Action::kShowVersion);
  }

  if (answer.action != CommandLine::Action::kRun) return 0;
  std::vector<std::string> longer = arguments;
  // After a "--" every argument is an operand, whatever it says.
  if (std::find(arguments.begin(), arguments.end(), "--") != arguments.end()) {
    longer.emplace_back(size > 0 && data[0] % 2 == 0 ? "--help" : "--ascii");
    const Answer operand = Parse(longer);
    Require(operand.action == CommandLine::Action::kRefuse);
    Require(operand.complaint.find("'" + longer.back() + "'") != std::string::npos);
    return 0;
  }
  longer.emplace_back("--ascii");
  const Answer with_ascii = Parse(longer);
  Require(with_ascii.action == CommandLine::Action::kRun && with_ascii.ascii);
  Require(with_ascii.colours == answer.colours && with_ascii.language == answer.language);

  longer.back() = "--help";
  Require(Parse(longer).action == CommandLine::Action::kShowHelp);

  longer.back() = "operand";
  const Answer with_operand = Parse(longer);
  Require(with_operand.action == CommandLine::Action::kRefuse);
  Require(with_operand.complaint.find("'operand'") != std::string::npos);

  longer.back() = "--";
  longer.emplace_back(size > 0 && data[0] % 2 == 0 ? "--help" : "-V");
  const Answer after_dashes = Parse(longer);
  Require(after_dashes.action == CommandLine::Action::kRefuse);
  Require(after_dashes.complaint.find("'" + longer.back() + "'") != std::string::npos);
  return 0;
}
