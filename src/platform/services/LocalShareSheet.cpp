/*
 * Joins subject, text and link into a single message for the information log.
 */
#include "platform/services/LocalShareSheet.h"

#include "platform/Log.h"

namespace engine {

void LocalShareSheet::Share(const ShareContent& content) {
    Log::Info("share: subject \"" + content.subject + "\", text \"" + content.text + "\", link " + content.link);
}

}  // namespace engine
