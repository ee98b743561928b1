/*
 * Plays a stored file with an optional string in a shared record, whose switches make reading,
 * writing or setting aside fail on demand.
 */
#include "platform/storage/MemoryBackend.h"

#include <utility>

namespace engine {

// The default argument does not cover a null pointer passed explicitly, and the other methods
// dereference the record unchecked.
MemoryBackend::MemoryBackend(std::shared_ptr<Contents> contents)
    : contents_(contents ? std::move(contents) : std::make_shared<Contents>()) {}

StoreRead MemoryBackend::Read() {
    if (contents_->failReads) return {StoreRead::Kind::kFailed, {}, "read error (simulated)"};
    if (!contents_->text) return {StoreRead::Kind::kMissing, {}, {}};
    return {StoreRead::Kind::kText, *contents_->text, {}};
}

StoreResult MemoryBackend::Write(std::string_view text) {
    if (contents_->failWrites) return {false, "write error (simulated)"};
    contents_->text = std::string(text);
    ++contents_->writeCount;
    return {true, {}};
}

StoreResult MemoryBackend::SetAside() {
    if (contents_->failSetAside) return {false, "rename error (simulated)"};
    if (contents_->text) contents_->keptAside.push_back(std::move(*contents_->text));
    // Moving the string out leaves the optional still engaged; without the reset, the next Read
    // would report text instead of a missing store.
    contents_->text.reset();
    // A read that failed leaves nothing to move; the simulated fault goes with the set-aside copy.
    contents_->failReads = false;
    return {true, "memory (set-aside copy " + std::to_string(contents_->keptAside.size()) + ")"};
}

}  // namespace engine
