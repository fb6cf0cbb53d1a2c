// The game killed (SIGKILL) at any moment of a run that changes the saved
// progress: during start-up, in its level, and around the save on quit. The
// next start must read the record as it was before the run or as the run
// left it, never a damaged one, and never start over with a new record.
#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/Data/UserDataStore.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "support/GameProcess.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bb::test::ReadWholeFile;

constexpr int kRuns = 200;

// Waits until the log shows the start-up finished; false after `limit`.
bool WaitForStarted(const fs::path& log, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (ReadWholeFile(log).find("[info] started") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The record and the attempts as the next start reads them, through the
// game's own store; empty texts when anything was reported.
struct Read {
    std::string record;
    std::string attempts;
    std::string problems;
};

Read NextStartReads(const fs::path& dir) {
    // The log capture is process-wide.
    static std::mutex one;
    std::lock_guard<std::mutex> guard(one);
    engine::LogCapture log;
    engine::Preferences store(dir);
    Read read;
    const auto record = bb::UserDataStore::Load(store, "UserDatas");
    read.record = bb::UserDataJson::Write(*record);
    read.attempts = store.GetString("attemptDic", "(none)");
    for (const auto& line : log.Lines()) {
        read.problems += line.text + "\n";
    }
    return read;
}

class KilledWhileSaving : public ::testing::Test {
protected:
    // A record that has just agreed to the terms and goes into its level at
    // the next start: that start changes it (the first play is over, one
    // more attempt on the level) and saves it on quit.
    void SetUp() override {
        const support::GameRun first = support::RunGame({"--headless", "--frames", "150", "--pointer-script",
                                                         bb::test::SourcePath("scripts/first-start.pointer").string(),
                                                         "--data-dir", base.Path().string()});
        ASSERT_EQ(first.status, 0) << first.output;
        nlohmann::json file = nlohmann::json::parse(ReadWholeFile(base / "preferences.json"));
        nlohmann::json record = nlohmann::json::parse(file["entries"]["UserDatas"].get<std::string>());
        record["configurationData"]["firstPlay"] = true;
        record["coin"] = 1234;
        file["entries"]["UserDatas"] = bb::UserDataJson::Write(*bb::UserDataJson::Read(record.dump()));
        before = file.dump() + "\n";
        oldRead = ReadOf(before);

        // The same run to its end: what it leaves.
        bb::test::TempDir dir;
        std::ofstream(dir / "preferences.json") << before;
        const pid_t pid = support::StartGame(Arguments(dir.Path()));
        ASSERT_TRUE(WaitForStarted(dir / "blockblade.log", std::chrono::seconds(20)));
        kill(pid, SIGTERM);
        const int status = WaitFor(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        newRead = NextStartReads(dir.Path());
        ASSERT_EQ(newRead.problems, "");
        ASSERT_NE(newRead.record, oldRead.record) << "the run must change the record";
    }

    static std::vector<std::string> Arguments(const fs::path& dir) {
        return {"--headless", "--seed", "7", "--data-dir", dir.string()};
    }
    static Read ReadOf(const std::string& file) {
        bb::test::TempDir dir;
        std::ofstream(dir / "preferences.json") << file;
        return NextStartReads(dir.Path());
    }

    bb::test::TempDir base;
    std::string before;
    Read oldRead;
    Read newRead;
};

TEST_F(KilledWhileSaving, TheNextStartReadsTheOldOrTheNewRecordNeverADamagedOne) {
    std::atomic<int> next{0};
    std::atomic<int> readOld{0};
    std::atomic<int> readNew{0};
    std::atomic<int> tornWrites{0};
    std::mutex lock;
    std::vector<std::string> failures;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 6u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (int run = next++; run < kRuns; run = next++) {
                std::mt19937 random(static_cast<unsigned>(run) * 7919u + 17u);
                bb::test::TempDir dir;
                std::ofstream(dir / "preferences.json") << before;
                const pid_t pid = support::StartGame(Arguments(dir.Path()));
                if (run % 2 == 0) {
                    // Anywhere in start-up and the level.
                    std::this_thread::sleep_for(
                        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 250000)(random)));
                } else if (WaitForStarted(dir / "blockblade.log", std::chrono::seconds(20))) {
                    // Around the save on quit.
                    kill(pid, SIGTERM);
                    std::this_thread::sleep_for(
                        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
                }
                kill(pid, SIGKILL);
                WaitFor(pid);
                tornWrites += fs::exists(dir / "preferences.json.tmp") ? 1 : 0;

                const Read read = NextStartReads(dir.Path());
                std::string failure;
                if (!read.problems.empty()) {
                    failure = "the next start reported: " + read.problems;
                } else if (read.record == oldRead.record) {
                    ++readOld;
                } else if (read.record == newRead.record) {
                    ++readNew;
                } else {
                    failure = "the next start read neither record: " + read.record;
                }
                if (failure.empty() && read.attempts != oldRead.attempts && read.attempts != newRead.attempts) {
                    failure = "the attempts are neither the old nor the new ones: " + read.attempts;
                }
                if (!failure.empty()) {
                    std::lock_guard<std::mutex> guard(lock);
                    failures.push_back("run " + std::to_string(run) + ": " + failure);
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(readOld + readNew, kRuns);
    // The kills fell on both sides of the save.
    EXPECT_GT(readOld.load(), 0);
    EXPECT_GT(readNew.load(), 0);
    std::cout << "killed " << kRuns << " runs: " << readOld << " read the old record, " << readNew << " the new one, "
              << tornWrites << " left a write unfinished\n";
}

} // namespace
