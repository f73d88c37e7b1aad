// Whole-file reads, crash-safe writes (temp file, fsync, rename) and the
// profile, in a scratch directory under the temp directory.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/FileIO.h"
#include "platform/IniProfile.h"
#include "platform/Paths.h"
#include "tests/common/TempDir.h"

namespace {

std::string Document(std::size_t size) {
    std::string text;
    int ms = 0;
    while (text.size() < size)
        text +=
            "<SYNC Start=" + std::to_string(ms += 1234) + "><P Class=KRCC>\r\n\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7\r\n";
    // Cuts the last caption to the exact size, possibly between the two bytes of a character. The
    // files here are handled as plain bytes, so the sizes matter and the text does not.
    text.resize(size);
    return text;
}

void BM_ReadWholeFile5MB(benchmark::State& state) {
    const cw::test::TempDir dir;
    const std::string bytes = Document(5 << 20);
    // The file has just been written, so the reads probably come from the system's page cache; the
    // figure is mostly the cost of the read path, not of the disk.
    cw::WriteFileAtomic(dir / "a.smi", bytes);
    std::string read;
    for (auto _ : state) {
        if (!cw::ReadWholeFile(dir / "a.smi", read)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void WriteAtomic(benchmark::State& state, std::size_t size) {
    const cw::test::TempDir dir;
    const std::string bytes = Document(size);
    // Every pass writes to the same name, so from the second on the rename replaces an existing
    // file, as saving a document again does.
    for (auto _ : state)
        if (!cw::WriteFileAtomic(dir / "a.smi", bytes)) state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
void BM_WriteFileAtomic5MB(benchmark::State& state) { WriteAtomic(state, 5 << 20); }
// One autosave tick's write.
void BM_WriteFileAtomic500KB(benchmark::State& state) { WriteAtomic(state, 500 << 10); }

// A full settings write: every key of the record, as one batch.
void WriteAllSettings(cw::IProfile& profile) {
    // The 61 writes below, 10 strings, 13 numbers, 10 memos and 14 pairs of shortcut values, all
    // lie between BeginUpdate and EndUpdate; a write placed outside them would not belong to the
    // batch.
    profile.BeginUpdate();
    for (const char* key : {"gf", "gp", "sf", "st", "sc", "ss", "sp", "ff", "fc", "fp"})
        profile.WriteProfileString("General", key, "\xEA\xB5\xB4\xEB\xA6\xBC");
    for (const char* key : {"r1", "g1", "b1", "r2", "g2", "b2", "Gap", "fi", "fb", "x", "y", "cx", "cy"})
        profile.WriteProfileInt("General", key, 255);
    for (int k = 0; k < 10; ++k) profile.WriteProfileString("Memo", std::to_string(k), "reserved sentence");
    for (int k = 0; k < 14; ++k) {
        // Pads to two digits, giving key00 to key13; the reading benchmark builds its names the
        // same way and has to stay in step.
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        profile.WriteProfileInt("ShortCut", "key" + n, 112 + k);
        profile.WriteProfileInt("ShortCut", "ctrl" + n, k % 2);
    }
    profile.EndUpdate();
}

void BM_ProfileWriteSettingsBatch(benchmark::State& state) {
    const cw::test::TempDir dir;
    // Opened once, outside the loop, so loading is not part of the time.
    cw::IniProfile profile(dir / "Cuewright.ini");
    for (auto _ : state) WriteAllSettings(profile);
}

void BM_ProfileLoadAndReadSettings(benchmark::State& state) {
    const cw::test::TempDir dir;
    {
        // The inner scope destroys the writing profile before the timed loop opens the file again.
        cw::IniProfile profile(dir / "Cuewright.ini");
        WriteAllSettings(profile);
    }
    for (auto _ : state) {
        // Constructed inside the loop, so each pass pays for loading the file as well as for the
        // lookups.
        const cw::IniProfile profile(dir / "Cuewright.ini");
        int sum = 0;
        for (int k = 0; k < 14; ++k) {
            const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
            // Section and key are spelled in a different case from the one written, so these
            // lookups succeed only if case is ignored. Found, the values 112 to 125 add up to
            // 1,659; a missing key adds 0.
            sum += profile.GetProfileInt("shortcut", "KEY" + n, 0);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(profile.GetProfileString("general", "GF", ""));
    }
}

// A hand-made or damaged profile of 100,000 keys still loads in linear time.
void BM_ProfileLoadHundredThousandKeys(benchmark::State& state) {
    const cw::test::TempDir dir;
    std::string text = "[General]\n";
    for (int k = 0; k < 100000; ++k) text += "key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    cw::WriteFileAtomic(dir / "Cuewright.ini", text);
    for (auto _ : state) {
        const cw::IniProfile profile(dir / "Cuewright.ini");
        // Asks for the last key in the file, in capitals.
        benchmark::DoNotOptimize(profile.GetProfileInt("general", "KEY99999", 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Called on every autosave tick; it makes sure the directory exists.
void BM_AutoSavePath(benchmark::State& state) {
    // The state directory is pointed into the scratch directory before the first call, which keeps
    // the benchmark out of the user's own. The final 1 replaces a value already set.
    const cw::test::TempDir dir;
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(cw::AutoSavePath());
}

}  // namespace

BENCHMARK(BM_ReadWholeFile5MB)->Unit(benchmark::kMillisecond);
// Writes are reported in wall time because waiting for fsync uses hardly any processor time and
// would otherwise barely show.
BENCHMARK(BM_WriteFileAtomic5MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteFileAtomic500KB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProfileWriteSettingsBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProfileLoadAndReadSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileLoadHundredThousandKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSavePath)->Unit(benchmark::kMicrosecond);
