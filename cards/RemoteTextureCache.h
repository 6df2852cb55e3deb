#pragma once
// RemoteTextureCache: the card art, fetched by name once, then kept in memory
// for the whole run and as a PNG file in the persistent-data folder across
// runs. One instance lives for the whole run (it survives scene changes; a
// second instance destroys its own object).
//
// GetSprite(fileName):
// - A name must be 1 to 64 letters, digits and '_'. Any other name gives
//   nothing, one log line, and neither a request nor a file access.
// - In memory: the sprite (previewImage shows it).
// - Stored as <persistent data>/<fileName>.png: read, checked and decoded
//   into a new sprite (pivot (0, 0), named fileName) that the cache keeps. A
//   stored file that fails the check is deleted with a log line and the art
//   is downloaded again.
// - Otherwise nothing; the art is requested from baseUrl + fileName + ".png"
//   unless a request for it is under way (one request per name).
//
// A download counts only when the transfer completed, an http(s) answer has
// status 200 and the body (at most 4 MiB) is a PNG of at most 2048 x 2048
// pixels that decodes. Then the sprite is kept, previewImage shows it and the
// bytes as they arrived are written atomically as the stored file. Otherwise
// "Error: " + the reason is logged and nothing is kept or written. Either
// way the name leaves `pending` (a failed art is asked for again at the next
// request) and CardArtLoadedEvent (whether a sprite was made, fileName) is
// raised. At most 6 transfers run at once; the others wait in request order.
// Transfers move on in Update (once a frame, on the main thread).
//
// The base address: the environment variable CARDSHOP_ART_URL, else
// "baseUrl" of data/card_art.json, else the file URL of the "streamTexture"
// folder the build fills (beside the executable). A configured address
// must be http(s) and end in "streamTexture/"; another one is logged and the
// default is used.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

class RemoteTextureCache : public NewSingleton<RemoteTextureCache> {
    ENGINE_COMPONENT(RemoteTextureCache)

public:
    static constexpr int kMaxTransfers = 6;
    static constexpr size_t kMaxBodyBytes = 4u * 1024u * 1024u;
    static constexpr int kMaxSide = 2048;

    RemoteTextureCache();
    ~RemoteTextureCache() override;

    std::shared_ptr<engine::Sprite> GetSprite(const std::string& fileName);

    // 1 to 64 letters, digits and '_'.
    static bool IsArtName(std::string_view name);
    // The address configured (see above) or the default.
    static std::string ConfiguredBaseUrl();
    // The file URL of the build's "streamTexture/" folder.
    static std::string DefaultBaseUrl();
    // Decodes checked PNG bytes into a texture; false with the reason.
    static std::shared_ptr<engine::Texture2D> DecodeArt(std::string_view bytes, std::string& reason);

    void Awake() override;
    void Update() override;
    // Moves the transfers on and handles the finished ones (Update does it).
    void PollTransfers();
    // Transfers running or waiting.
    int transferCount() const;

    std::shared_ptr<engine::Sprite> placeholderSprite;
    std::vector<std::shared_ptr<engine::Sprite>> loadedSprites;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cache;
    std::string baseUrl;
    engine::Ref<engine::Image> previewImage;
    std::vector<std::string> pending;

private:
    std::shared_ptr<engine::Sprite> Store(const std::string& fileName, std::shared_ptr<engine::Texture2D> texture);
    std::shared_ptr<engine::Sprite> LoadStored(const std::string& fileName);
    void StartDownload(const std::string& fileName);
    void OnDownloaded(const std::string& fileName, const engine::HttpResponse& response);
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    engine::HttpClient& client();

    std::unique_ptr<engine::HttpClient> client_;
};
