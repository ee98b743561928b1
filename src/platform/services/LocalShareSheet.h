#pragma once
// The desktop's share sheet: there is nothing to share with, so it writes what would be shared to the
// information log ("share: subject \"...\", text \"...\", link ...").
#include "platform/services/IShareSheet.h"

namespace engine {

class LocalShareSheet final : public IShareSheet {
public:
    void Share(const ShareContent& content) override;
};

}  // namespace engine
