#pragma once
// The address opener for tests: opens nothing. Recorded line: "Open(address)". Answers true unless told
// otherwise with SetResult.
#include "platform/services/IAddressOpener.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeAddressOpener final : public IAddressOpener, public RecordingFake {
public:
    bool Open(std::string_view address) override {
        Record("Open(" + std::string(address) + ")");
        return result_;
    }
    void SetResult(bool result) { result_ = result; }

private:
    bool result_ = true;
};

}  // namespace engine
