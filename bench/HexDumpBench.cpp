// Speed of the hex dump, beside what it is measured against, in one run: the same
// 64 MiB of random bytes dumped in calls of 64 KiB (the size of a typical read) by
// HexDump and by each of its paths, by a plain formatter that calls snprintf for
// every field, and by xxd (a process reading a temporary file of the bytes); and a
// memcpy of as many bytes as HexDump writes for them. Every benchmark counts the
// 64 MiB of input it stands for, so that their bytes per second compare directly.

#include "format/HexDump.h"
#include "format/HexDumpPaths.h"
#include "tests/format/support/HexDumpReference.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t INPUT_SIZE = 64 << 20;
constexpr std::size_t CALL_SIZE = 64 << 10;
constexpr std::size_t CALLS = INPUT_SIZE / CALL_SIZE;

const std::vector<unsigned char>& Input() {
    static const std::vector<unsigned char> input = [] {
        std::vector<unsigned char> bytes(INPUT_SIZE);
        std::mt19937_64 random(0x5EED);
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            const std::uint64_t word = random();
            std::memcpy(&bytes[i], &word, 8);
        }
        return bytes;
    }();
    return input;
}

void DumpAll(benchmark::State& state, HexDumpPath path) {
    const unsigned char* input = Input().data();
    if (HexDumpWith(path, input, CALL_SIZE).View() != ReferenceHexDump(input, CALL_SIZE)) {
        state.SkipWithError("the dump differs from the snprintf formatter's");
        return;
    }
    for (auto _ : state) {
        for (std::size_t call = 0; call < CALLS; ++call) {
            const CString text = HexDumpWith(path, input + call * CALL_SIZE, CALL_SIZE);
            benchmark::DoNotOptimize(text.GetString());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * INPUT_SIZE));
    state.SetLabel(HexDumpPathName(path));
}

void BM_HexDump(benchmark::State& state) {
    DumpAll(state, SelectedHexDumpPath());
}

void BM_SnprintfDump(benchmark::State& state) {
    const unsigned char* input = Input().data();
    for (auto _ : state) {
        for (std::size_t call = 0; call < CALLS; ++call) {
            const std::string text = ReferenceHexDump(input + call * CALL_SIZE, CALL_SIZE);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * INPUT_SIZE));
}

// Copies, call by call, as many bytes as HexDump writes for a call's input.
void BM_Memcpy(benchmark::State& state) {
    const std::size_t outputSize = HexDump(Input().data(), CALL_SIZE).GetLength();
    const std::vector<char> source(outputSize, 'x');
    std::vector<char> target(outputSize);
    for (auto _ : state) {
        for (std::size_t call = 0; call < CALLS; ++call) {
            std::memcpy(target.data(), source.data(), outputSize);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * INPUT_SIZE));
}

// The input in a temporary file, removed when the program ends.
class CInputFile {
public:
    CInputFile() {
        m_path = std::filesystem::temp_directory_path() /
                 ("wirelet-bench-" + std::to_string(std::random_device()()) + ".bin");
        std::ofstream file(m_path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(Input().data()),
                   static_cast<std::streamsize>(Input().size()));
        m_bWritten = static_cast<bool>(file);
    }
    ~CInputFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    bool IsWritten() const { return m_bWritten; }

    // The path as one single-quoted word of a shell command line.
    std::string QuotedPath() const {
        std::string quoted = "'";
        for (const char c : m_path.string())
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

private:
    std::filesystem::path m_path;
    bool m_bWritten = false;
};

void BM_Xxd(benchmark::State& state) {
    static const CInputFile file;
    if (!file.IsWritten()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    const std::string command = "xxd " + file.QuotedPath() + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xxd failed or is not installed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * INPUT_SIZE));
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Input();
    benchmark::RegisterBenchmark("HexDump", BM_HexDump)->UseRealTime()->MinTime(1.0);
    for (const HexDumpPath path : HEX_DUMP_PATHS) {
        if (IsHexDumpPathAvailable(path))
            benchmark::RegisterBenchmark((std::string("HexDump") + HexDumpPathName(path)).c_str(),
                                         [path](benchmark::State& state) { DumpAll(state, path); })
                ->UseRealTime()
                ->MinTime(1.0);
    }
    benchmark::RegisterBenchmark("SnprintfDump", BM_SnprintfDump)->UseRealTime();
    benchmark::RegisterBenchmark("Memcpy", BM_Memcpy)->UseRealTime()->MinTime(1.0);
    benchmark::RegisterBenchmark("Xxd", BM_Xxd)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
