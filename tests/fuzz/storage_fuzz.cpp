// Fuzzes the save stores' loader. A save file (or a localStorage entry) is outside input: whatever text
// is found there, loading must not crash, a text it warns about must be kept aside whole, and whatever
// it loaded must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/StoreBackend.h"
#include "platform/storage/StoreFormat.h"

namespace {
using namespace engine;

// Map equality with floats compared bit for bit (NaN == NaN, -0 != +0).
bool SameBits(const StoreMap& a, const StoreMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            if (std::memcmp(f, &std::get<float>(j->second), sizeof(float)) != 0) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckFormat(std::string_view text, std::string_view format) {
    const StoreDecode decoded = DecodeStore(text, format);
    Check(decoded.status != StoreDecode::Status::kDamaged || decoded.values.empty());
    Check((decoded.status == StoreDecode::Status::kPartial) == (decoded.droppedCount > 0));
    Check(decoded.problem.find('\n') == std::string::npos);  // it goes on one log line

    const std::string encoded = EncodeStore(decoded.values, format);
    Check(IsValidUtf8(encoded));
    const StoreDecode again = DecodeStore(encoded, format);
    Check(again.status == StoreDecode::Status::kOk);
    Check(SameBits(again.values, decoded.values));
    Check(EncodeStore(again.values, format) == encoded);
}

void CheckStore(std::string_view text) {
    LogCapture log;
    auto stored = std::make_shared<MemoryBackend::Contents>();
    stored->text = std::string(text);
    KeyValueStore store({"preferences", "vantorro-preferences", "unused.json"});
    store.UseBackend(std::make_unique<MemoryBackend>(stored));
    Check(log.Lines().size() <= 1);
    const bool warned = !log.Lines().empty();
    Check(warned == !stored->keptAside.empty());
    if (warned) Check(stored->keptAside.size() == 1 && stored->keptAside[0] == text && !stored->text);

    store.Set("fuzz", std::int32_t(1));
    Check(store.Flush());
    log.Clear();
    KeyValueStore reloaded({"preferences", "vantorro-preferences", "unused.json"});
    reloaded.UseBackend(std::make_unique<MemoryBackend>(stored));
    Check(log.Lines().empty());
    const StoreValue* value = reloaded.Find("fuzz");
    Check(value && *value == StoreValue(std::int32_t(1)));
}
}  // namespace

// A damaged save can be of any size, and the faults worth finding (nesting thousands deep, texts past
// the stores' size limit) live far beyond the fuzzer's default of 4 KB inputs: unless the command line
// says otherwise, inputs up to a little more than the stores' limit are made.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
    static std::vector<char*> args;
    static std::string maxLen = "-max_len=" + std::to_string(engine::kMaxStoreTextBytes + 4096);
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFormat(text, "vantorro-preferences");
    CheckFormat(text, "vantorro-savekit");
    CheckStore(text);
    return 0;
}
