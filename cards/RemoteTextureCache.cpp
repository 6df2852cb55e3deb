/*
 * Turns a card art name into a sprite, asking memory first, then the PNG kept in the persistent
 * data folder, then a download from the base address. GetSprite answers at once: with the sprite,
 * or with null while the art is on its way, and a CardArtLoadedEvent later tells how the download
 * ended. Update has to keep polling the client for transfers to advance. Stored and downloaded
 * bytes pass the same size and header checks before decoding, and a downloaded picture is written
 * to the folder so that a later run finds it there. The pending list keeps one name from being
 * requested twice at a time.
 */
#include "cards/RemoteTextureCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "cards/CardFaceAtlas.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/Runtime.h"
#include "engine/io/File.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kFolderEnd = "streamTexture/";

// substr cuts the count to what the text holds, so a text shorter than the prefix compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: with a shorter text the subtraction would wrap round and
    // substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsHttpUrl(std::string_view url) { return StartsWith(url, "http://") || StartsWith(url, "https://"); }

// The caller guarantees four bytes from `at` on. Going through uint8_t keeps a byte of 0x80 or
// more from being sign-extended over the higher ones. Example: 00 00 02 00 gives 2 * 256 = 512.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// Spaces and other characters a URL may not hold, percent-encoded; '/' kept.
std::string FileUrlOf(const std::string& folder) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Taken as unsigned char so that isalnum gets a value it accepts and c >> 4 stays within
    // 0..15. A space (0x20) becomes "%20"; a UTF-8 letter is encoded byte by byte, so C3 A9
    // becomes "%C3%A9".
    for (unsigned char c : folder) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    // StartDownload appends the file name directly, so the address has to end in a slash.
    if (url.back() != '/') url += '/';
    return url;
}

// A configured address is used only when it is http(s) and names the
// art folder; anything else could point the downloads at another place.
bool IsArtAddress(std::string_view url) {
    return IsHttpUrl(url) && EndsWith(url, kFolderEnd) && url.find_first_of(" \t\r\n\"'<>\\") == std::string::npos;
}

}  // namespace

RemoteTextureCache::RemoteTextureCache() = default;
RemoteTextureCache::~RemoteTextureCache() = default;

// The name becomes part of both a URL and a path in the persistent data folder. Without dots,
// slashes or spaces it stays a single file name there and needs no encoding. The ranges are
// spelled out so that the result does not depend on the locale.
bool RemoteTextureCache::IsArtName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string RemoteTextureCache::DefaultBaseUrl() { return FileUrlOf(engine::Paths::Content("streamTexture")); }

// The environment variable comes before card_art.json, and the built art folder is the last
// resort. A refused value falls through to the next source, so the result is never empty.
std::string RemoteTextureCache::ConfiguredBaseUrl() {
    if (const char* env = std::getenv("CARDSHOP_ART_URL"); env && *env) {
        if (IsArtAddress(env)) return env;
        engine::Log::Warningf("CARDSHOP_ART_URL '{}' is no http(s) address ending in \"{}\"; the built art is used",
                              env, kFolderEnd);
    }
    const std::string path = engine::Paths::Join(engine::Paths::Content("data"), "card_art.json");
    if (engine::File::Exists(path)) {
        std::string error;
        const auto text = engine::File::ReadAll(path, error);
        // With exceptions switched off, malformed JSON yields a discarded value, which is no
        // object. A file that can't be read gives a null value, so both cases end in the one
        // warning below.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!doc.is_object() || !doc.contains("baseUrl") || !doc["baseUrl"].is_string()) {
            engine::Log::Warningf("{}: needs a text \"baseUrl\" (empty: the built art); the built art is used", path);
        } else if (const std::string url = doc["baseUrl"].get<std::string>(); !url.empty()) {
            if (IsArtAddress(url)) return url;
            engine::Log::Warningf("{}: baseUrl '{}' is no http(s) address ending in \"{}\"; the built art is used",
                                  path, url, kFolderEnd);
        }
    }
    return DefaultBaseUrl();
}

namespace {

// The size and header checks every art file passes before it is decoded.
bool CheckArt(std::string_view bytes, uint32_t& w, uint32_t& h, std::string& reason) {
    if (bytes.size() > RemoteTextureCache::kMaxBodyBytes) {
        reason = "the art is larger than " + std::to_string(RemoteTextureCache::kMaxBodyBytes) + " bytes";
        return false;
    }
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR") {
        reason = "the art is no PNG image";
        return false;
    }
    w = BigEndian32(bytes, 16);
    h = BigEndian32(bytes, 20);
    const auto maxSide = uint32_t(RemoteTextureCache::kMaxSide);
    // A few bytes of header can claim a huge picture, so the sides are bounded before anything is
    // allocated for the pixels. The bound also lets the callers cast w and h to int.
    if (w == 0 || h == 0 || w > maxSide || h > maxSide) {
        reason = "the art is " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                 std::to_string(maxSide) + " a side)";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<engine::Texture2D> RemoteTextureCache::DecodeArt(std::string_view bytes, std::string& reason) {
    uint32_t w = 0, h = 0;
    if (!CheckArt(bytes, w, h, reason)) return nullptr;
    engine::image::DecodedImage img;
    std::string error;
    // The decoded size must match the header that CheckArt approved, or the side limit would have
    // been tested on other numbers. On a mismatch the decoder leaves no error text, hence the
    // substitute reason.
    if (!engine::image::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img, error) ||
        img.width != int(w) || img.height != int(h)) {
        reason = "the art does not decode: " + (error.empty() ? std::string("size mismatch") : error);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(img.width, img.height);
    std::vector<engine::Color32> pixels(size_t(img.width) * size_t(img.height));
    const size_t rowBytes = size_t(img.width) * 4;
    for (int y = 0; y < img.height; ++y) {
        // PNG rows run top first, texture rows bottom first.
        const uint8_t* src = img.rgba.data() + size_t(img.height - 1 - y) * rowBytes;
        engine::Color32* dst = pixels.data() + size_t(y) * size_t(img.width);
        for (int x = 0; x < img.width; ++x, src += 4) dst[x] = engine::Color32(src[0], src[1], src[2], src[3]);
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

void RemoteTextureCache::Awake() {
    engine::Ref<RemoteTextureCache>& slot = InstanceClone();
    // The first instance keeps the slot. A later one destroys its whole game object and returns
    // before it touches the slot or its own settings.
    if (RemoteTextureCache* other = slot.Get(); other && other != this) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
    engine::DontDestroyOnLoad(&gameObject());
    // An address or placeholder set before Awake is kept; the defaults fill just what is empty.
    if (baseUrl.empty()) baseUrl = ConfiguredBaseUrl();
    if (!placeholderSprite) {
        if (engine::TextureLibrary::Has("CardArtPlaceholder")) {
            // From the face atlas, so a face waiting for its art draws in
            // one run with its frame.
            placeholderSprite = card_face_atlas::Get("CardArtPlaceholder");
        } else {
            // Without the generated picture (a test, a broken build): flat grey.
            auto texture = std::make_shared<engine::Texture2D>(4, 4);
            texture->Fill(engine::Color32(150, 150, 158, 255));
            texture->Apply();
            placeholderSprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), engine::Vector2(0, 0));
        }
        if (placeholderSprite) placeholderSprite->set_name("CardArtPlaceholder");
    }
}

void RemoteTextureCache::Update() { PollTransfers(); }

// Built on first use, so a run whose art is all stored needs no client, and PollTransfers and
// transferCount have to cope with none. CheckArt applies kMaxBodyBytes again because stored files
// don't come through here.
engine::HttpClient& RemoteTextureCache::client() {
    if (!client_) {
        engine::HttpClient::Options options;
        options.maxTransfers = kMaxTransfers;
        options.maxBodyBytes = kMaxBodyBytes;
        options.maxRedirects = 3;
        options.timeoutSeconds = 20.0;
        client_ = std::make_unique<engine::HttpClient>(options);
    }
    return *client_;
}

void RemoteTextureCache::PollTransfers() {
    if (client_) client_->Poll();
}

int RemoteTextureCache::transferCount() const {
    return client_ ? client_->runningCount() + client_->waitingCount() : 0;
}

void RemoteTextureCache::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    // The preview is an optional debug image; most scenes have none.
    if (engine::Image* image = previewImage.Get()) image->set_sprite(sprite);
}

std::shared_ptr<engine::Sprite> RemoteTextureCache::Store(const std::string& fileName,
                                                          std::shared_ptr<engine::Texture2D> texture) {
    texture->set_name(fileName);
    // The size is read before the texture is moved into the sprite; inside the call, the order of
    // reading and moving would not be fixed.
    const float w = float(texture->width()), h = float(texture->height());
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(std::move(texture), engine::Rect(0, 0, w, h), engine::Vector2(0, 0));
    if (!sprite) return nullptr;
    sprite->set_name(fileName);
    auto [it, added] = cache.insert_or_assign(fileName, sprite);
    (void)it;
    // A name already in the cache gets its sprite replaced there but adds no second entry to this
    // list.
    if (added) loadedSprites.push_back(sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> RemoteTextureCache::LoadStored(const std::string& fileName) {
    const std::string path = engine::Paths::Join(engine::Paths::PersistentData(), fileName + ".png");
    if (!engine::File::Exists(path)) return nullptr;
    std::string reason;
    const auto bytes = engine::File::ReadAll(path, reason);
    // Decoded from the file itself, so once drawn the GPU's copy is the only one.
    uint32_t w = 0, h = 0;
    std::shared_ptr<engine::Texture2D> texture;
    // A failed read leaves its error in `reason` and skips the decoding, so an unreadable file
    // ends in the same branch as a broken one.
    if (bytes && CheckArt(*bytes, w, h, reason)) {
        texture = std::make_shared<engine::Texture2D>(int(w), int(h));
        std::string error;
        if (!texture->LoadImageFile(path, error) || texture->width() != int(w) || texture->height() != int(h)) {
            reason = "the art does not decode: " + (error.empty() ? std::string("size mismatch") : error);
            texture = nullptr;
        }
    }
    if (!texture) {
        engine::Log::Warningf("Stored card art {} is unusable ({}); deleted, it is downloaded again", path, reason);
        // With the file gone, the null result sends GetSprite on to a fresh download.
        engine::File::Remove(path);
        return nullptr;
    }
    // Checked whole; the file gives the pixels again when the face is first
    // drawn, so art asked for by faces not drawn yet holds no memory copy.
    texture->ReleasePixels();
    return Store(fileName, std::move(texture));
}

// Null means refused or not here yet. A failed download leaves the name in neither the cache nor
// the pending list, so the next call tries again from the start.
std::shared_ptr<engine::Sprite> RemoteTextureCache::GetSprite(const std::string& fileName) {
    if (!IsArtName(fileName)) {
        engine::Log::Warningf("Card art name '{}' refused: 1 to 64 letters, digits and '_' only", fileName);
        return nullptr;
    }
    if (auto it = cache.find(fileName); it != cache.end() && it->second) {
        Show(it->second);
        return it->second;
    }
    // A name on its way has no stored file (a stored one would have been
    // read at the first request), so the folder is not searched again.
    if (std::find(pending.begin(), pending.end(), fileName) != pending.end()) return nullptr;
    if (std::shared_ptr<engine::Sprite> stored = LoadStored(fileName)) return stored;
    // Listed before the request starts: should the answer come from within Get itself,
    // OnDownloaded must find the name to remove, or it would stay pending for good.
    pending.push_back(fileName);
    StartDownload(fileName);
    return nullptr;
}

void RemoteTextureCache::StartDownload(const std::string& fileName) {
    // Filled here too, for a request made before Awake has run.
    if (baseUrl.empty()) baseUrl = ConfiguredBaseUrl();
    // The callback owns a copy of the name, as the caller's string may be gone when the answer
    // arrives. It holds a plain `this`, so the cache must outlive its transfers.
    client().Get(baseUrl + fileName + ".png",
                 [this, fileName](const engine::HttpResponse& response) { OnDownloaded(fileName, response); });
}

void RemoteTextureCache::OnDownloaded(const std::string& fileName, const engine::HttpResponse& response) {
    // Removed first and on every outcome, so that a listener of the events below can ask for the
    // name again without being held back as pending.
    pending.erase(std::remove(pending.begin(), pending.end(), fileName), pending.end());
    std::string reason;
    std::shared_ptr<engine::Texture2D> texture;
    if (!response.ok())
        reason = response.error;
    else if (IsHttpUrl(response.url) && response.status != 200)
        reason = "the server answered " + std::to_string(response.status);
    else
        texture = DecodeArt(response.body, reason);
    std::shared_ptr<engine::Sprite> sprite = texture ? Store(fileName, std::move(texture)) : nullptr;
    if (!sprite) {
        engine::Log::Warning("Error: " + (reason.empty() ? std::string("no sprite") : reason) + " (" + response.url +
                             ")");
        EventBus::Raise<CardArtLoadedEvent>(false, fileName);
        return;
    }
    Show(sprite);
    const std::string path = engine::Paths::Join(engine::Paths::PersistentData(), fileName + ".png");
    // The checked bytes as they came; a failed write only costs a download
    // next run (File logs the reason). Once written, the picture is read
    // from its file, so once drawn the GPU's copy is the only one.
    if (engine::File::WriteAtomic(path, response.body)) {
        std::string error;
        sprite->texture()->LoadImageFile(path, error);
    }
    // Raised last, when the cache already holds the sprite, so a listener that calls GetSprite
    // gets it at once.
    EventBus::Raise<CardArtLoadedEvent>(true, fileName);
}
