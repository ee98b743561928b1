#pragma once
// The share sheet for tests. Recorded line: "Share(subject, text, link)".
#include "platform/services/IShareSheet.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeShareSheet final : public IShareSheet, public RecordingFake {
public:
    void Share(const ShareContent& content) override {
        Record("Share(" + content.subject + ", " + content.text + ", " + content.link + ")");
    }
};

}  // namespace engine
