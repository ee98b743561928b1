#pragma once
// A backend that keeps the stored text in memory: the simulator's default when there is no data
// directory, and the tests' backend. The contents live in a shared record, so a test can install a
// second backend on the same contents to play a restart of the game, look at what was written, or make
// the next writes fail.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/StoreBackend.h"

namespace engine {

class MemoryBackend : public StoreBackend {
public:
    struct Contents {
        std::optional<std::string> text;      // the stored text; empty optional: nothing stored
        std::vector<std::string> keptAside;   // texts set aside, oldest first
        int writeCount = 0;                   // successful writes
        bool failWrites = false;              // tests: every Write fails, leaving `text` unchanged
        bool failReads = false;               // tests: Read reports an unreadable store
        bool failSetAside = false;            // tests: SetAside fails, leaving `text` in place
    };

    explicit MemoryBackend(std::shared_ptr<Contents> contents = std::make_shared<Contents>());

    const std::shared_ptr<Contents>& contents() const { return contents_; }

    StoreRead Read() override;
    StoreResult Write(std::string_view text) override;
    StoreResult SetAside() override;
    std::string Name() const override { return "memory"; }

private:
    std::shared_ptr<Contents> contents_;
};

}  // namespace engine
