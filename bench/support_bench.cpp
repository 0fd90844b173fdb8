// The support layer's hot paths: key polls inside long loops, number texts and templates,
// and the field reader over a full section file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/headless.h"
#include "support/support.h"

namespace {

void ReadKeyPoll(benchmark::State& state) {
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(sup::ReadKey());
    return 0;
  });
}
BENCHMARK(ReadKeyPoll);

void NumberAndPicture(benchmark::State& state) {
  float value = 1234.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sup::NumberText(value));
    benchmark::DoNotOptimize(sup::FormatPicture("####  \\        \\ ##.#", {1850, "ROSSI", value}));
  }
}
BENCHMARK(NumberAndPicture);

// A section of 254 players after 11 rounds, read item by item as a load does.
void ReadSectionFile(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "festival-bench";
  fs::create_directories(dir);
  fs::current_path(dir);
  {
    std::ofstream out("BENCH.A", std::ios::binary);
    out << "\"OPEN DI PROVA\",11,11,254\r\n";
    for (int i = 1; i <= 254; ++i) out << i << "\r\n";
    for (int i = 1; i <= 254; ++i)
      out << "\"" << std::string(30, 'N') << std::string(55, '1') << "\"\r\n";
  }
  for (auto _ : state) {
    sup::OpenFile("BENCH.A", sup::FileMode::kInput, 1);
    benchmark::DoNotOptimize(sup::ReadField(1));
    for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(sup::ReadNumber(1));
    for (int i = 0; i < 254; ++i) benchmark::DoNotOptimize(sup::ReadNumber(1));
    for (int i = 0; i < 254; ++i) benchmark::DoNotOptimize(sup::ReadField(1));
    sup::CloseFile(1);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}
BENCHMARK(ReadSectionFile);

}  // namespace
