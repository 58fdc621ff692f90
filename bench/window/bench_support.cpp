// What the window benchmarks share: frame 0's file in the embedded definition, and the machine's load.
#include "bench/window/bench_support.h"

#include <fstream>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"

namespace bench {

std::span<const std::uint8_t> Frame0Jpeg(std::string& error) {
  const forms::definition::HolderFiles files = forms::definition::FindHolders(Form1StoredDefinition());
  if (files.error) {
    error = files.error->message;
    return {};
  }
  return files.jpegs[0];
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace bench
