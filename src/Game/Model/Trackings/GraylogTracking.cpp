/*
 * Turns game reports and engine error lines into flat JSON messages for a log server. Both routes
 * start with GetFields, which reads the shared context from the models, and end in Track, which
 * adds the host, serialises with Write and hands the text to the Sender. Error lines logged on
 * another thread are moved to the main thread first. The counter ownWorkDepth_ is above zero while
 * a message is built or an answer is logged, and engine lines handled meanwhile are dropped.
 */
#include "Game/Model/Trackings/GraylogTracking.h"

#include <charconv>
#include <cstdio>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/Model/Levels/MapProgress.h"
#include "Game/Model/Trackings/GraylogTrackingSender.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Store/StoreShopItem.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

using Shared::Model::Trackings::Tracking;

namespace {

// The net price of the store item of that name in the shop catalogue.
std::optional<float> NetEurPriceOf(const std::string& shopItemName) {
    try {
        for (const auto* item : Shared::Model::Store::StoreShopItem::FindAll()) {
            if (item->shopItemName() == shopItemName) return item->androidNetEurPrice();
        }
    } catch (const std::exception&) {
        // A broken catalogue reports itself; the purchase is still logged.
    }
    // Reached for an unknown name and for a failed lookup alike; TrackPurchase then warns and
    // reports 0.
    return std::nullopt;
}

// The number the name ends in ("level0042" → 42), 0 when it ends in no digit.
std::int32_t TrailingNumber(const std::string& name) {
    std::size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(name.data() + start, name.data() + name.size(), value);
    (void)end;
    // A run of digits too large for 32 bits, as in "level9999999999", makes from_chars fail and
    // gives 0 as well.
    return error == std::errc() ? value : 0;
}

// One code point from UTF-8 at `i`, moving `i` on; a broken sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // length stays 0 for a byte that cannot start a character, which fails the check below.
    // minimum is the smallest code that needs the given length: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    bool valid = length > 0 && i + length <= text.size();
    // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. The length
    // was tested first, so the reads stay inside the text.
    for (int k = 1; valid && k < length; ++k) {
        valid = (byte(i + k) & 0xC0) == 0x80;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        // Moving on by one byte, not by length, lets decoding resume at the next byte, which may
        // start a good character, and keeps the loop in EncodeString advancing.
        ++i;
        return 0xFFFD;
    }
    i += length;
    return code;
}

void AppendUnit(std::string& out, char32_t unit) {
    switch (unit) {
        case '\\': out += "\\\\"; return;
        case '"': out += "\\\""; return;
        case 8: out += "\\b"; return;
        case 9: out += "\\t"; return;
        case 10: out += "\\n"; return;
        case 12: out += "\\f"; return;
        case 13: out += "\\r"; return;
        default: break;
    }
    if (unit >= 32 && unit <= 126) {
        out += static_cast<char>(unit);
        return;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
    out += escaped;
}

}  // namespace

// A counter rather than a flag, because scopes nest: TrackPurchase, TrackAction and Track each
// open one, reaching 3, and the mark must last until the outermost ends. The destructor lowers it
// when an exception passes, too.
class GraylogTracking::OwnWork {
public:
    explicit OwnWork(int& depth) : depth_(depth) { ++depth_; }
    ~OwnWork() { --depth_; }
    OwnWork(const OwnWork&) = delete;
    OwnWork& operator=(const OwnWork&) = delete;

private:
    int& depth_;
};

std::string GraylogTracking::CutForRemoteLog(std::string text) {
    if (text.size() <= MAX_MESSAGE_BYTES) return text;
    const std::size_t whole = text.size();
    // text[cut] is the first byte to go. The suffix comes on top of the limit: 10000 bytes of
    // ASCII become 8192 plus "... (10000 bytes)".
    std::size_t cut = MAX_MESSAGE_BYTES;
    // Never through a letter of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "... (" + std::to_string(whole) + " bytes)";
}

// Must run on the main thread, whose id is kept for HandleEngineLog. sender_ is declared before
// ownWorkDepth_, so the Sender's constructor may bind the reference but not read the value.
GraylogTracking::GraylogTracking()
    : sender_(std::make_unique<Sender>(ownWorkDepth_)), mainThread_(std::this_thread::get_id()) {
    logSubscription_ = Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) { HandleEngineLog(line); });
}

// Lines posted from other threads may still wait in the dispatcher; they share this flag and do
// nothing once it is false.
GraylogTracking::~GraylogTracking() { *alive_ = false; }


void GraylogTracking::HandleEngineLog(const Engine::LogLine& line) {
    if (line.level != Engine::LogLevel::Error && line.level != Engine::LogLevel::Exception) return;
    if (std::this_thread::get_id() != mainThread_) {
        // The models are read on the main thread only: the line waits for the next frame.
        Engine::Services::Dispatcher().Post([this, alive = alive_, line] {
            if (*alive) HandleEngineLog(line);
        });
        return;
    }
    // Tested after the move to the main thread, so the plain int is not read on the logging
    // thread. A moved line is judged by the depth when it is handled, not when it was logged.
    if (ownWorkDepth_ > 0) return;
    const OwnWork work(ownWorkDepth_);
    // A log listener must never throw into the code that logged.
    try {
        const bool exception = line.level == Engine::LogLevel::Exception;
        const std::string action = exception ? "Exception" : "Error";
        Fields fields = GetFields(action);
        // GetFields has already written level 6; it is replaced in place, which keeps the field
        // order.
        for (auto& [name, value] : fields)
            if (name == "level") value = std::int32_t{exception ? 3 : 2};
        fields.emplace_back("full_message", line.message + "\n" + line.stackTrace);
        Track(std::move(fields));
    } catch (const std::exception& e) {
        Engine::Services::Log().Warning(std::string("GraylogTracking: the message could not be built: ") + e.what());
    }
}

GraylogTracking::Fields GraylogTracking::GetFields(const std::string& action) const {
    const Tracking& tracking = Tracking::instance();
    const std::int32_t lastLevel = TrailingNumber(tracking.lastStartedLevelName());
    const auto& progress = Levels::LevelProgress::FindOrInitializeByLevelNumber(lastLevel);
    // One is added to the solves so that an unsolved level does not divide by zero: 5 starts and 1
    // solve give 5 / 2 = 2.5.
    const float averageFail = static_cast<float>(progress.startedCount) / static_cast<float>(progress.solvedCount + 1);
    Fields fields;
    // Eleven shared fields, up to two of the action's own and the host make 14, so the vector need
    // not grow.
    fields.reserve(16);
    fields.emplace_back("short_message", action);
    fields.emplace_back("level", std::int32_t{6});
    fields.emplace_back("_action", action);
    // The empty Value is written as null, so the field is present even without a user id.
    fields.emplace_back("_userId", tracking.userId() ? Value(*tracking.userId()) : Value());
    fields.emplace_back("_userLevel", std::int32_t{Levels::MapProgress::Current().currentLevelNumberUncapped()});
    fields.emplace_back("_lastLevel", lastLevel);
    fields.emplace_back("_lastArea", tracking.lastStartedAreaName());
    fields.emplace_back("_lastLevelAverageFail", averageFail);
    fields.emplace_back("_coins", std::int32_t{Shared::Model::Currencies::Currency::coins().value()});
    fields.emplace_back("_v", Engine::Services::App().Version());
    fields.emplace_back("_os", std::string("Android"));
    return fields;
}

std::string GraylogTracking::Host() {
    const auto& settings = Engine::Services::Online();
    return settings.String(SETTINGS_SECTION, Engine::Services::App().IsDebugBuild() ? "debugHost" : "releaseHost");
}

void GraylogTracking::Track(Fields fields) {
    const OwnWork work(ownWorkDepth_);
    const std::string host = Host();
    if (host.empty()) {
        // Noted once per tracker, or each report would repeat the line.
        if (!noHostReported_) {
            noHostReported_ = true;
            Engine::Services::Log().Info("Remote log off: no host in the settings, messages are dropped");
        }
        return;
    }
    fields.emplace_back("host", host);
    sender_->Send(host, Write(fields));
}

// Field names are written unescaped, so they must be free of quotes, backslashes and control
// characters. Text values are masked, cut and then escaped, so the size limit counts bytes before
// escaping.
std::string GraylogTracking::Write(const Fields& fields) {
    const auto& secrets = Engine::Services::Secrets();
    const bool masking = !secrets.Empty();
    std::string json = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) json += ',';
        json += '"';
        json += fields[i].first;
        json += "\":";
        const Value& value = fields[i].second;
        if (const auto* text = std::get_if<std::string>(&value)) {
            // Error texts may quote a token or a receipt: those never leave the device. The cut
            // comes after the mask, so it cannot leave half a secret unmasked.
            json += EncodeString(CutForRemoteLog(masking ? secrets.Mask(*text) : *text));
        } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            json += std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // to_chars ignores the locale, so the decimal sign is the point JSON needs. Seven
            // significant digits hide single-precision noise: 1.19f is written as 1.19.
            char digits[32];
            const auto result = std::to_chars(digits, digits + sizeof digits, *real, std::chars_format::general, 7);
            json.append(digits, result.ptr);
        } else {
            json += "null";
        }
    }
    json += '}';
    return json;
}

std::string GraylogTracking::EncodeString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCodePoint(text, i);
        // Codes above 0xFFFF need a surrogate pair in JSON escapes: U+1F600 has the offset 0xF600,
        // giving D83D and DE00.
        if (code > 0xFFFF) {
            const char32_t offset = code - 0x10000;
            AppendUnit(out, 0xD800 + (offset >> 10));
            AppendUnit(out, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendUnit(out, code);
        }
    }
    out += '"';
    return out;
}

void GraylogTracking::TrackAction(const std::string& action, Fields own) {
    // Raised before GetFields, so an error logged while the models are read does not start another
    // message.
    const OwnWork work(ownWorkDepth_);
    Fields fields = GetFields(action);
    for (auto& field : own) fields.push_back(std::move(field));
    Track(std::move(fields));
}

void GraylogTracking::TrackLevel(const std::string& action, const std::string& areaName, const std::string& levelName) {
    TrackAction(action, {{"_areaName", areaName}, {"_levelNumber", levelName}});
}

void GraylogTracking::TrackInstall() { TrackAction("Install", {}); }

void GraylogTracking::TrackUnlockLevel(int levelNumber) { TrackAction("UnlockLevel", {{"_levelNumber", std::int32_t{levelNumber}}}); }

void GraylogTracking::TrackLevelStart(const std::string& areaName, const std::string& levelName) {
    TrackLevel("LevelBegin", areaName, levelName);
}

void GraylogTracking::TrackLevelSuccess(const std::string& areaName, const std::string& levelName) {
    TrackLevel("LevelSuccess", areaName, levelName);
}

void GraylogTracking::TrackLevelFail(const std::string& areaName, const std::string& levelName) {
    TrackLevel("LevelFail", areaName, levelName);
}

void GraylogTracking::TrackPayWithCoins(int amount, const std::string& payReason) {
    TrackAction("PayWithCoins", {{"_amount", std::int32_t{amount}}, {"_payReason", payReason}});
}

void GraylogTracking::TrackPayWithDiamonds(int amount, const std::string& payReason) {
    TrackAction("PayWithDiamonds", {{"_amount", std::int32_t{amount}}, {"_payReason", payReason}});
}

void GraylogTracking::TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string& reason,
                                    const std::string&, const std::string&) {
    // Needed besides the scope in TrackAction, because the catalogue lookup runs before that one
    // opens. The receipt and signature stay out of the message.
    const OwnWork work(ownWorkDepth_);
    const std::optional<float> netPrice = NetEurPriceOf(iapProduct.shopItemName);
    if (!netPrice) Engine::Services::Log().Warning("GraylogTracking: no shop item named " + iapProduct.shopItemName + ", _eur is 0");
    // The catalogue price is net and the factor makes it gross: 10.00 is reported as 11.90.
    TrackAction("Purchase", {{"_reason", reason}, {"_eur", netPrice ? *netPrice * VAT_FACTOR : 0.0f}});
}

void GraylogTracking::TrackPowerUpUsed(const std::string& type, int levelNumber) {
    TrackAction("PowerUpUsed", {{"_type", type}, {"_levelNumber", std::to_string(levelNumber)}});
}

void GraylogTracking::TrackShowVideoAd(const std::string& showReason, const std::string& provider) {
    TrackAction("ShowVideoAd", {{"_showReason", showReason}, {"_provider", provider}});
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
