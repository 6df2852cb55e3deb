// The one place that compiles stb_truetype; its functions stay internal to
// this file (STBTT_STATIC).
#include "engine/backend/TrueTypeFont.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>

#include "engine/io/File.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// A font file mapped read-only: the system keeps its pages, and only the
// tables and glyphs read are brought in.
class MappedFontFile {
public:
    static std::unique_ptr<MappedFontFile> Open(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat st {};
        // Starting at MAP_FAILED gives a failed fstat, a directory, an empty file and a failed
        // mmap the same exit. A mapping outlives its descriptor, so the file is closed either way.
        void* data = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (data == MAP_FAILED) return nullptr;
        return std::unique_ptr<MappedFontFile>(
            new MappedFontFile(static_cast<const uint8_t*>(data), static_cast<size_t>(st.st_size)));
    }
    ~MappedFontFile() { ::munmap(const_cast<uint8_t*>(data_), size_); }
    // A copy would unmap the same pages a second time.
    MappedFontFile(const MappedFontFile&) = delete;
    MappedFontFile& operator=(const MappedFontFile&) = delete;
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    MappedFontFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    const uint8_t* data_;
    size_t size_;
};

// stb's font info keeps a pointer into the font data instead of copying it. The file or bytes must
// therefore stay in place, unchanged, as long as info is used; holding them all in one heap object
// ensures that even when its owner moves.
struct TrueTypeFont::Impl {
    // The font's bytes: a mapped file, or bytes given.
    std::unique_ptr<MappedFontFile> file;
    std::vector<uint8_t> bytes;
    const uint8_t* data() const { return file ? file->data() : bytes.data(); }
    size_t size() const { return file ? file->size() : bytes.size(); }
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units -> em
    int ascent = 0, descent = 0, lineGap = 0;
    // Advances in em of the first 256 code points (the common case).
    std::array<float, 256> latinAdvance{};
};

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path, std::string& error) {
    auto impl = std::make_unique<Impl>();
    // When mapping succeeds, bytes stays empty and data() reads the file; otherwise file is null
    // and data() falls through to bytes.
    impl->file = MappedFontFile::Open(path);
    if (!impl->file) {
        // Not a file that maps (or none): read, with the reader's reason.
        std::string readError;
        auto data = File::ReadAll(path, readError);
        if (!data) {
            error = "cannot read font '" + path + "': " + readError;
            return nullptr;
        }
        impl->bytes.assign(data->begin(), data->end());
    }
    auto font = Init(std::move(impl), error);
    // Init knows no path, so it is added here, as in "'a.ttf': not a TrueType font".
    if (!font) error = "'" + path + "': " + error;
    return font;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<uint8_t> bytes, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    return Init(std::move(impl), error);
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::Init(std::unique_ptr<Impl> impl, std::string& error) {
    // stb reads the tables unchecked: refuse data too short for a font header.
    if (impl->size() < 12) {
        error = "not a TrueType font";
        return nullptr;
    }
    // Index 0 picks the first font of a collection, or the font itself in a plain file. A negative
    // offset means the data is not recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data(), offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    // This is one over the units per em. In a font with 2048 units per em, an advance of 1024
    // becomes 0.5 em, which Advance turns into 10 at size 20.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Code points the font lacks get the advance of glyph 0, the missing-glyph shape, just as the
    // lookup in Advance does for higher ones.
    for (int c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl->info, c, &advance, &bearing);
        impl->latinAdvance[static_cast<size_t>(c)] = static_cast<float>(advance) * impl->emScale;
    }
    return std::shared_ptr<TrueTypeFont>(new TrueTypeFont(std::move(impl)));
}

float TrueTypeFont::Advance(char32_t c, float size) const {
    if (c < 256) return impl_->latinAdvance[c] * size;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * impl_->emScale * size;
}

float TrueTypeFont::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->emScale * size; }
// Font files store the descent as a negative number, hence the sign change here and the
// subtraction in LineHeight. With ascent 1600, descent -400, gap 48 and 2048 units per em, the
// line is 2048 units, so 20 high at size 20.
float TrueTypeFont::Descent(float size) const { return static_cast<float>(-impl_->descent) * impl_->emScale * size; }
float TrueTypeFont::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}

// Index 0 is stb's answer for a character the font does not map.
bool TrueTypeFont::HasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0; }

// An empty bitmap is a normal result: a space has no outline, though its Advance still moves the
// pen. A character the font lacks is drawn as glyph 0, so call HasGlyph first where that matters.
TrueTypeFont::Bitmap TrueTypeFont::Rasterize(char32_t c, int pixelSize) const {
    Bitmap out;
    if (pixelSize <= 0) return out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c));
    if (stbtt_IsGlyphEmpty(&impl_->info, glyph)) return out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y pointing down from the baseline, so the part above it is negative. A box from
    // (1, -12) to (9, 3) gives width 8, height 15, left 1 and top 12.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    // The stride equals the width, so rows are packed without padding, matching the buffer's size.
    stbtt_MakeGlyphBitmap(&impl_->info, out.pixels.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

// The set is cleared first, so after a failure it holds no fonts, not the earlier ones. A bold
// font that cannot be loaded is not reported: the regular one is shared in its place, and IdOf
// then returns 0 for bold too.
bool LoadFontSet(const std::string& regularPath, const std::string& boldPath, FontSet& out, std::string& error) {
    out = FontSet{};
    out.regular = TrueTypeFont::Load(regularPath, error);
    if (!out.regular) return false;
    std::string boldError;
    out.bold = boldPath.empty() ? nullptr : TrueTypeFont::Load(boldPath, boldError);
    if (!out.bold) out.bold = out.regular;
    return true;
}

// Pick dereferences the regular font, so the set given to this class must be valid before any
// metric is asked for.
float TrueTypeFontMetrics::Advance(char32_t c, float size, bool bold, bool) const {
    return fonts_.Pick(bold).Advance(c, size);
}
// Line height and ascent come from the regular font even for bold text, so mixing weights does not
// shift lines or baselines.
float TrueTypeFontMetrics::LineHeight(float size) const { return fonts_.regular->LineHeight(size); }
float TrueTypeFontMetrics::Ascent(float size) const { return fonts_.regular->Ascent(size); }

}  // namespace engine
