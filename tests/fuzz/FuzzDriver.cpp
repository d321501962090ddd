// Runs a fuzz target's entry over files, for builds without libFuzzer (g++): each argument is
// an input file or a folder of them; with none, standard input is the one input. It keeps the
// target building and replays a corpus or a crash file. With --mutate N it then runs N inputs
// made from the corpus by seeded random edits (--seed S): a smoke of the fuzzer that every test
// run can afford, not a search guided by coverage.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void RunOne(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

// One to four edits: a flipped bit, a byte set to an edge value, a cut, a copied run, or a
// splice with another input.
std::string Mutate(const std::vector<std::string>& corpus, std::mt19937& random) {
  auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
  std::string s = corpus[pick(corpus.size())];
  const int edits = 1 + int(pick(4));
  for (int e = 0; e < edits; ++e) {
    switch (pick(5)) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
        break;
      case 1: {
        static const char kEdges[] = {'\0', '\xff', '"', '\\', '{', '}', '[', ']', '<', '>', '9', '-', 'e'};
        if (!s.empty()) s[pick(s.size())] = kEdges[pick(sizeof kEdges)];
        break;
      }
      case 2: s.resize(pick(s.size() + 1)); break;
      case 3:
        if (!s.empty()) {
          const std::size_t from = pick(s.size()), n = pick(std::min<std::size_t>(s.size() - from, 64) + 1);
          s.insert(pick(s.size() + 1), s.substr(from, n));
        }
        break;
      default: {
        const std::string& other = corpus[pick(corpus.size())];
        s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
        break;
      }
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  long mutations = 0;
  unsigned seed = 1;
  std::vector<std::filesystem::path> inputs;
  bool named = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--mutate" || arg == "--seed") && i + 1 < argc) {
      if (arg == "--mutate") mutations = std::strtol(argv[++i], nullptr, 10);
      else seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
      continue;
    }
    named = true;
    const std::filesystem::path p = arg;
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& entry : std::filesystem::directory_iterator(p, ec))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else {
      inputs.push_back(p);
    }
  }
  if (!named) {
    RunOne(ReadAll(std::cin));
    std::printf("ran 1 input from standard input\n");
    return 0;
  }
  std::vector<std::string> corpus;
  for (const auto& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", p.c_str());
      return 2;
    }
    corpus.push_back(ReadAll(in));
    RunOne(corpus.back());
  }
  std::printf("ran %zu inputs\n", inputs.size());
  if (mutations > 0 && !corpus.empty()) {
    std::mt19937 random(seed);
    for (long m = 0; m < mutations; ++m) RunOne(Mutate(corpus, random));
    std::printf("ran %ld mutated inputs (seed %u)\n", mutations, seed);
  }
  return 0;
}
