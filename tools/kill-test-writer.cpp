// The kill test's saving program. `write DIR` saves a counter again and again into the three stores of
// DIR (the preference store, the save kit, the notification schedule), printing each value once all
// three hold it; `read DIR` loads the stores as the game does at start and prints what it found.
//
//   kill-test-writer write DIR    ->  "start 7\n7\n8\n..." (the first value it will save, then each value
//                                     once every store has it on disk)
//   kill-test-writer read DIR     ->  "level 9 coins 9 notice 9 warnings 0"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/services/StoredNotifications.h"
#include "platform/storage/FileBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"

namespace {
using namespace engine;

struct Stores {
    explicit Stores(const std::filesystem::path& dir) : notifications(dir / "notifications.json") {
        Preferences::UseBackend(std::make_unique<FileBackend>(dir / "preferences.json"));
        SaveKit::UseBackend(std::make_unique<FileBackend>(dir / "savekit.json"));
    }
    long Notice() const {
        return notifications.Channels().empty() ? 0 : std::stol(notifications.Channels()[0].name);
    }
    StoredNotifications notifications;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::fprintf(stderr, "usage: kill-test-writer write|read DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[2];
    if (std::strcmp(argv[1], "read") == 0) {
        LogCapture log;
        Stores stores(dir);
        std::printf("level %d coins %lld notice %ld warnings %zu\n", Preferences::GetInt("levelSaveID", 0),
                    static_cast<long long>(SaveKit::LoadLong("Currencycoins", 0)), stores.Notice(), log.Lines().size());
        for (const std::string& line : log.Lines()) std::printf("warning: %s\n", line.c_str());
        return 0;
    }
    Log::SetQuiet(true);
    Stores stores(dir);
    const long start = std::max({long(Preferences::GetInt("levelSaveID", 0)), long(SaveKit::LoadLong("Currencycoins", 0)),
                                 stores.Notice()}) + 1;
    std::printf("start %ld\n", start);
    std::fflush(stdout);
    for (int value = int(start);; ++value) {
        Preferences::SetInt("levelSaveID", value);
        if (!Preferences::Save()) return 1;
        if (!SaveKit::Save("Currencycoins", std::int64_t(value))) return 1;
        stores.notifications.RegisterChannel({.id = "0", .name = std::to_string(value)});
        std::printf("%d\n", value);
        std::fflush(stdout);
    }
}
