/*
 * Turns collider triangles into a tiled Detour navigation mesh, cuts obstacles out of it at run
 * time and searches paths on it. Build checks the settings, lets InitParts set up the tile cache,
 * mesh and query, then has BakeTile voxelise each tile, store its layers in the cache and build
 * the first mesh tiles from them. AddObstacle and RemoveObstacle only queue a change and clear
 * upToDate_; the mesh changes when Update is called afterwards. FindNearest and FindPath read the
 * mesh as the last Update left it.
 */
#include "engine/nav/internal/TiledNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/platform/Log.h"

namespace engine::nav_internal {

// The class hands out obstacle references as uint32_t, and RefinePartial takes polygon references
// as uint32_t. A Detour configured for 64-bit polygon references would not fit these signatures or
// the bit budget in InitParts.
static_assert(std::is_same_v<dtPolyRef, uint32_t> && std::is_same_v<dtObstacleRef, uint32_t>,
              "polygon and obstacle references are 32 bits");

namespace {

// Heightfield layers kept per tile column (floors above each other).
constexpr int kMaxLayersPerTile = 4;
// Search nodes of the path query: plenty for a shop and its street.
constexpr int kMaxSearchNodes = 4096;
// Size of the polygon corridor of one search. A longer corridor is cut to this length, so its last
// polygon is not the end's and FindPath treats the result as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraightPoints = 256;
// The only polygon flag: walkable ground.
constexpr unsigned short kWalkFlag = 1;
// Detour uses the area as an index into the cost table of the query filter. With one area for all
// ground, the cost of a route is its length alone.
constexpr unsigned char kGroundArea = 0;
// A requested point this close (horizontally) to its mesh point is taken as
// the same point.
constexpr float kSamePointDistance = 0.01f;

// Recast's messages go to the engine log (errors and warnings only).
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // A negative length is taken as 0, because the cast to size_t would otherwise make it a huge
    // one.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        Log::Warningf("Navigation mesh build: {}", std::string_view(msg, static_cast<size_t>(std::max(len, 0))));
    }
};

// Layers are small (a tile of a few thousand cells, three bytes each), so the
// tile cache keeps them as they are.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon the tile cache makes is walkable ground; the default query
// filter only visits polygons with a flag set.
struct GroundPolys final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = kGroundArea;
            polyFlags[i] = kWalkFlag;
        }
    }
};

// Smallest power of two that is at least v; 400 gives 512, and 0 or 1 gives 1. Together with Log2
// it yields the number of bits needed to number v things: 512 gives 9.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int pow2) {
    int bits = 0;
    while ((1 << bits) < pow2) ++bits;
    return bits;
}

void ToArray(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromArray(const float* a) { return Vector3(a[0], a[1], a[2]); }

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Drops inner points that lie on the line between their neighbours (the
// search puts one where a path runs along a mesh edge).
void DropStraightRuns(std::vector<Vector3>& points) {
    constexpr float kOffLine = 0.01f;
    if (points.size() < 3) return;
    std::vector<Vector3> kept;
    kept.reserve(points.size());
    kept.push_back(points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // The line starts at the last point kept, not at the previous input point, so a run of
        // several collinear points collapses to its two ends.
        const Vector3 a = kept.back(), b = points[i + 1], p = points[i];
        const Vector3 ab = b - a;
        const float len2 = SqrMagnitude(ab);
        // Position of the point along the line, 0 at a and 1 at b. For a = (0,0,0), p = (1,0,0), b
        // = (2,0,0) it is 0.5 with no offset, so p is dropped. If the path turns back, as with b =
        // (1,0,0) and p = (2,0,0), it is clamped to 1 and p stays. Coinciding a and b give 0,
        // which also keeps p.
        const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        // The offset is measured in three dimensions, so a point where the slope changes by more
        // than the tolerance survives even if the path is straight seen from above.
        if (len2 > 0 && t > 0 && t < 1 && Magnitude(a + ab * t - p) <= kOffLine) continue;
        kept.push_back(p);
    }
    kept.push_back(points.back());
    points.swap(kept);
}

}  // namespace

// ---------------------------------------------------------------------------

void Geometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool isFloor) {
    // Vertices are not shared: each triangle appends three of its own, so the second triangle gets
    // the indices 3, 4 and 5. The floor list grows by one entry per triangle and must stay
    // parallel to the index list, since Build looks both up by triangle number.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3* v : {&a, &b, &c}) {
        verts.push_back(v->x);
        verts.push_back(v->y);
        verts.push_back(v->z);
    }
    tris.push_back(base);
    tris.push_back(base + 1);
    tris.push_back(base + 2);
    floor.push_back(isFloor);
    const Vector3 lo = glm::min(a, glm::min(b, c));
    const Vector3 hi = glm::max(a, glm::max(b, c));
    // The flag was pushed above, so a size of 1 means this is the first triangle. It has to set
    // the bounds rather than widen them, or their initial values would leak in.
    if (floor.size() == 1) {
        allMin = lo;
        allMax = hi;
    } else {
        allMin = glm::min(allMin, lo);
        allMax = glm::max(allMax, hi);
    }
    if (isFloor) {
        if (!hasFloor) {
            floorMin = lo;
            floorMax = hi;
            hasFloor = true;
        } else {
            floorMin = glm::min(floorMin, lo);
            floorMax = glm::max(floorMax, hi);
        }
    }
}

bool ObstacleShape::SameAs(const ObstacleShape& o) const {
    // One tolerance serves for positions, half sizes (per axis) and the yaw, so tiny jitter does
    // not count as a change of shape.
    constexpr float kTolerance = 1e-3f;
    auto near = [](const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance &&
               std::abs(a.z - b.z) <= kTolerance;
    };
    return cylinder == o.cylinder && near(center, o.center) && near(halfExtents, o.halfExtents) &&
           std::abs(yaw - o.yaw) <= kTolerance;
}

// ---------------------------------------------------------------------------

struct TiledNavMesh::Parts {
    dtTileCacheAlloc alloc;
    PlainCompressor compressor;
    GroundPolys process;
    dtTileCache* cache = nullptr;
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    Vector3 origin{0};
    float tileWorld = 0;
    float topY = 0;
    std::vector<unsigned char> areas;  // per triangle of the baked geometry

    ~Parts() {
        // Each pointer may still be null when InitParts stopped half way. The query refers to the
        // mesh, so it is freed before it.
        if (query) dtFreeNavMeshQuery(query);
        if (cache) dtFreeTileCache(cache);
        if (nav) dtFreeNavMesh(nav);
    }
};

// Defined here and not in the header because Parts is a complete type only in this file.
TiledNavMesh::~TiledNavMesh() = default;

std::unique_ptr<TiledNavMesh> TiledNavMesh::Build(const NavMeshSettings& s, const Geometry& g, std::string& error) {
    const bool finite = std::isfinite(s.cellSize) && std::isfinite(s.cellHeight) && std::isfinite(s.agentRadius) &&
                        std::isfinite(s.agentHeight) && std::isfinite(s.agentStepHeight) &&
                        std::isfinite(s.agentMaxSlope) && Finite(s.snapExtents);
    // The finite test is needed besides the ranges, because every comparison with NaN is false and
    // would let it through. An agent must be at least three cells high, the least that Recast
    // accepts as walkable height.
    if (!finite || s.cellSize < 0.01f || s.cellHeight < 0.005f || s.agentRadius < 0 || s.agentStepHeight < 0 ||
        s.agentMaxSlope < 0 || s.agentMaxSlope >= 90.0f || s.agentHeight < 3 * s.cellHeight || s.maxObstacles < 0 ||
        s.snapExtents.x < 0 || s.snapExtents.y < 0 || s.snapExtents.z < 0) {
        error = "the settings are out of range";
        return nullptr;
    }
    const int radiusCells = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // The same border as in BakeTile: the radius in cells plus three. A radius of 0.5 with cells
    // of 0.25 gives 2 + 3 = 5, so a tile of 64 cells is baked as 74 cells across.
    const int border = radiusCells + 3;
    if (s.tileSize < 16 || s.tileSize > 192 || s.tileSize + 2 * border > 255) {
        error = "the tile size must be 16..192 cells and, with the agent radius, at most 255 cells across";
        return nullptr;
    }
    if (!g.hasFloor) {
        error = "no walkable collider was found on the walkable layers";
        return nullptr;
    }

    std::unique_ptr<TiledNavMesh> mesh(new TiledNavMesh());
    mesh->settings_ = s;
    // At least one slot, so a setting of 0 still gives a usable cache, and at most 65535, because
    // the cache packs the obstacle index into 16 bits of its reference.
    mesh->settings_.maxObstacles = std::max(1, std::min(s.maxObstacles, 65535));

    // Heights that matter: from a little below the lowest floor to an agent
    // height (and a little) above the highest; shapes reaching beyond are cut
    // off there.
    Vector3 bmin(g.floorMin.x, std::max(g.allMin.y, g.floorMin.y - 1.0f), g.floorMin.z);
    const float top = g.floorMax.y + s.agentHeight;
    // With the highest floor at 0 and an agent 2 high, top is 2. Walls up to 10 are cut at 3,
    // while a scene of nothing but that floor still gets 2, leaving room for the agent to stand.
    const float highY = std::max(std::min(g.allMax.y, top + 1.0f), top);
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // The grid covers the floor triangles only; other geometry beyond them adds no tiles. A floor
    // 20 wide with cells of 0.25 is 80 cells, and with tiles of 64 cells the rounding up below
    // gives (80 + 63) / 64 = 2 tiles. The minimum of 1 covers a floor with no extent on an axis.
    const int gridW = std::max(1, static_cast<int>(std::ceil((g.floorMax.x - bmin.x) / s.cellSize)));
    const int gridH = std::max(1, static_cast<int>(std::ceil((g.floorMax.z - bmin.z) / s.cellSize)));
    const int tilesX = (gridW + s.tileSize - 1) / s.tileSize;
    const int tilesZ = (gridH + s.tileSize - 1) / s.tileSize;
    if (!mesh->InitParts(bmin, tilesX, tilesZ, error)) return nullptr;
    // Set only after InitParts, which creates a fresh Parts. BakeTile reads both values.
    mesh->parts_->tileWorld = tileWorld;
    mesh->parts_->topY = highY;

    // Floor triangles are walkable where they are flat enough; the others only
    // take room.
    Parts& p = *mesh->parts_;
    const int nt = static_cast<int>(g.triangleCount());
    const int nv = static_cast<int>(g.verts.size() / 3);
    // The marking below only sets triangles that are flat enough and leaves the others untouched,
    // so all must start as not walkable.
    p.areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
    BuildContext ctx;
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, g.verts.data(), nv, g.tris.data(), nt, p.areas.data());
    for (int i = 0; i < nt; ++i)
        if (!g.floor[static_cast<size_t>(i)]) p.areas[static_cast<size_t>(i)] = RC_NULL_AREA;

    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (!mesh->BakeTile(g, tx, tz, bmin, error)) return nullptr;
    return mesh;
}

bool TiledNavMesh::InitParts(const Vector3& origin, int tilesX, int tilesZ, std::string& error) {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.origin = origin;
    const NavMeshSettings& s = settings_;
    // Every column gets the full number of layer slots, so any tile can hold its floors however
    // the others are filled.
    const int maxTiles = tilesX * tilesZ * kMaxLayersPerTile;
    // Polygon references are 32 bits: tile bits + polygon bits + at least 10
    // salt bits.
    const int tileBits = Log2(NextPow2(maxTiles));
    // 22 is 32 minus the 10 salt bits. A grid of 10 by 10 tiles needs 400 slots, so 9 tile bits,
    // which leaves 13 bits or 8192 polygons per tile. Small grids stop at 14. More than 16384
    // slots need 15 tile bits, leave only 7 and are refused.
    const int polyBits = std::min(14, 22 - tileBits);
    if (polyBits < 8) {
        error = "the walkable area is too large for the cell and tile size";
        return false;
    }

    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof(tcp));
    ToArray(origin, tcp.orig);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentStepHeight;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = s.maxObstacles;
    p.cache = dtAllocTileCache();
    if (!p.cache || dtStatusFailed(p.cache->init(&tcp, &p.alloc, &p.compressor, &p.process))) {
        error = "the tile cache could not be set up";
        return false;
    }

    dtNavMeshParams np;
    std::memset(&np, 0, sizeof(np));
    ToArray(origin, np.orig);
    np.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    np.tileHeight = np.tileWidth;
    np.maxTiles = maxTiles;
    np.maxPolys = 1 << polyBits;
    p.nav = dtAllocNavMesh();
    if (!p.nav || dtStatusFailed(p.nav->init(&np))) {
        error = "the navigation mesh could not be set up";
        return false;
    }
    p.query = dtAllocNavMeshQuery();
    if (!p.query || dtStatusFailed(p.query->init(p.nav, kMaxSearchNodes))) {
        error = "the path query could not be set up";
        return false;
    }
    return true;
}

bool TiledNavMesh::BakeTile(const Geometry& g, int tx, int tz, const Vector3& origin, std::string& error) {
    const NavMeshSettings& s = settings_;
    Parts& p = *parts_;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: clearance and radius up, step height down. With cells 0.2
    // high, a height of 1.9 becomes 10 cells and a step of 0.5 becomes 2, so the mesh never
    // promises more than the agent can do.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentStepHeight / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxSimplificationError = 1.3f;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    const float tw = p.tileWorld;
    // The tile is baked with a margin of its neighbours' ground. Without it, erosion and the ledge
    // filter would see the tile edge as the end of the world and neighbouring tiles would not
    // meet.
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = origin.x + static_cast<float>(tx) * tw - pad;
    cfg.bmin[1] = origin.y;
    cfg.bmin[2] = origin.z + static_cast<float>(tz) * tw - pad;
    cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * tw + pad;
    cfg.bmax[1] = p.topY;
    cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * tw + pad;

    BuildContext ctx;
    // Frees the three Recast objects on every way out of the function, including the error
    // returns.
    struct Scratch {
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
        ~Scratch() {
            rcFreeHeightfieldLayerSet(lset);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightField(hf);
        }
    } scratch;
    // The null tests come first, so the heightfield is dereferenced only if it was allocated.
    if (!scratch.hf || !scratch.chf || !scratch.lset ||
        !rcCreateHeightfield(&ctx, *scratch.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for a heightfield";
        return false;
    }
    const int nv = static_cast<int>(g.verts.size() / 3);
    const int nt = static_cast<int>(g.triangleCount());
    // All triangles are offered to every tile; Recast clips them to the bounds of the heightfield.
    // Baking time therefore grows with tiles times triangles.
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), p.areas.data(), nt, *scratch.hf,
                              cfg.walkableClimb)) {
        error = "the colliders could not be rasterised";
        return false;
    }
    // The first filter makes low things such as kerbs walkable when they can be stepped onto. The
    // next two then take away spans at a drop higher than the step and spans without headroom, so
    // they must also judge what the first one added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *scratch.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *scratch.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.hf, *scratch.chf)) {
        error = "out of memory for a compact heightfield";
        return false;
    }
    // Pulls the walkable area back from walls and edges by the agent's radius, so paths can be
    // followed by the agent's centre. This happens once here; obstacles added later have to bring
    // the radius themselves (ExpandedBox).
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *scratch.chf)) {
        error = "the walkable area could not be eroded";
        return false;
    }
    // Splits floors above each other into separate layers and leaves the border out again. A tile
    // without walkable ground gives no layers, which is not an error.
    if (!rcBuildHeightfieldLayers(&ctx, *scratch.chf, cfg.borderSize, cfg.walkableHeight, *scratch.lset)) {
        error = "the heightfield layers could not be built";
        return false;
    }
    const int layers = std::min(scratch.lset->nlayers, kMaxLayersPerTile);
    if (scratch.lset->nlayers > kMaxLayersPerTile)
        Log::Warningf("Navigation mesh: tile ({}, {}) has {} floors above each other; only the lowest {} are kept", tx,
                      tz, scratch.lset->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < layers; ++i) {
        const rcHeightfieldLayer& layer = scratch.lset->layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof(header));
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the second grid axis y; it is the world's z.
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
        std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        // Allocates the data block. Once addTile succeeds, the cache owns it through the free-data
        // flag; if addTile fails, it is still ours and is freed here.
        if (dtStatusFailed(dtBuildTileCacheLayer(&p.compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &dataSize))) {
            error = "a tile layer could not be stored";
            return false;
        }
        if (dtStatusFailed(p.cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            error = "the tile cache is full";
            return false;
        }
    }
    if (layers > 0 && dtStatusFailed(p.cache->buildNavMeshTilesAt(tx, tz, p.nav))) {
        error = "a navigation tile could not be built";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Obstacles

void TiledNavMesh::ExpandedBox(const ObstacleShape& shape, Vector3& center, Vector3& half) const {
    const float r = settings_.agentRadius;
    const float bottom = shape.center.y - shape.halfExtents.y - settings_.agentStepHeight;
    const float top = shape.center.y + shape.halfExtents.y;
    center = Vector3(shape.center.x, (bottom + top) * 0.5f, shape.center.z);
    half = Vector3(shape.halfExtents.x + r, (top - bottom) * 0.5f, shape.halfExtents.z + r);
}

TiledNavMesh::ObstacleResult TiledNavMesh::AddObstacle(const ObstacleShape& shape, uint32_t& ref) {
    Vector3 c, h;
    ExpandedBox(shape, c, h);
    dtObstacleRef result = 0;
    dtStatus status;
    if (shape.cylinder) {
        // Detour places a cylinder by the middle of its base, not by its centre. The x half size
        // serves as the radius.
        const float pos[3] = {c.x, c.y - h.y, c.z};
        status = parts_->cache->addObstacle(pos, h.x, 2.0f * h.y, &result);
    } else if (std::abs(shape.yaw) < 1e-4f) {
        float bmin[3], bmax[3];
        ToArray(c - h, bmin);
        ToArray(c + h, bmax);
        status = parts_->cache->addBoxObstacle(bmin, bmax, &result);
    } else {
        float center[3], half[3];
        ToArray(c, center);
        ToArray(h, half);
        status = parts_->cache->addBoxObstacle(center, half, shape.yaw, &result);
    }
    // A full request queue is reported as a buffer that is too small and empties with the next
    // updates, so trying again helps. Other failures mean there is no free obstacle slot. In both
    // cases ref is left as it was.
    if (dtStatusFailed(status))
        return dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ? ObstacleResult::Retry : ObstacleResult::Full;
    ref = result;
    upToDate_ = false;
    return ObstacleResult::Ok;
}

TiledNavMesh::ObstacleResult TiledNavMesh::RemoveObstacle(uint32_t ref) {
    const dtStatus status = parts_->cache->removeObstacle(ref);
    if (dtStatusFailed(status)) return ObstacleResult::Retry;
    upToDate_ = false;
    return ObstacleResult::Ok;
}

// Counts the cached tile layers the shape may change, for judging the cost of rebuilding them.
// Layers above each other count separately, and the count stops at 64.
int TiledNavMesh::TilesTouched(const ObstacleShape& shape) const {
    Vector3 c, h;
    ExpandedBox(shape, c, h);
    float reach = h.x;
    // Half the diagonal covers the box at every yaw: half sizes 3 and 4 reach 5. The result can
    // include tiles that the turned box does not really touch.
    if (!shape.cylinder) reach = std::sqrt(h.x * h.x + h.z * h.z);  // any turn
    float bmin[3] = {c.x - reach, c.y - h.y, c.z - (shape.cylinder ? h.x : reach)};
    float bmax[3] = {c.x + reach, c.y + h.y, c.z + (shape.cylinder ? h.x : reach)};
    dtCompressedTileRef tiles[64];
    int n = 0;
    parts_->cache->queryTiles(bmin, bmax, tiles, &n, 64);
    return n;
}

// Works off the queued obstacle changes and returns whether the mesh is now current. One call to
// the cache rebuilds at most one tile, so maxRebuilds bounds the work; a negative value runs to
// the end, with a high cap against looping forever. With 0 nothing is done and pending changes
// stay pending.
bool TiledNavMesh::Update(int maxRebuilds) {
    if (upToDate_) return true;
    bool done = false;
    for (int i = 0; maxRebuilds < 0 ? i < 1000000 : i < maxRebuilds; ++i) {
        parts_->cache->update(0.0f, parts_->nav, &done);
        if (done) break;
    }
    upToDate_ = done;
    return done;
}

// ---------------------------------------------------------------------------
// Queries

bool TiledNavMesh::FindNearest(const Vector3& point, Vector3& onMesh) const {
    if (!Finite(point)) return false;
    float center[3], extents[3], nearest[3];
    ToArray(point, center);
    ToArray(settings_.snapExtents, extents);
    dtPolyRef ref = 0;
    // The search also succeeds when no polygon lies within the snap extents and then gives a
    // reference of 0, so both are tested. On failure onMesh is left untouched.
    if (dtStatusFailed(parts_->query->findNearestPoly(center, extents, &parts_->filter, &ref, nearest)) || !ref)
        return false;
    onMesh = FromArray(nearest);
    return true;
}

// The search of a partial path stops at the polygon it judged nearest to the
// end, by the points where it entered polygons. The reachable polygons round
// that one are looked through for the point truly nearest to the end (any
// nearer point lies within twice the distance found so far); the corridor is
// then searched anew to that polygon.
void TiledNavMesh::RefinePartial(uint32_t startRef, const float* startPos, const float* endPos, uint32_t* polys,
                                 int& npolys, float* target) const {
    constexpr int kMaxAround = 256;
    const Parts& p = *parts_;
    dtPolyRef last = polys[npolys - 1];
    p.query->closestPointOnPoly(last, endPos, target, nullptr);
    float best = dtVdistSqr(target, endPos);
    const float dx = target[0] - endPos[0], dz = target[2] - endPos[2];
    // If the target is 3 from the end, a nearer point is less than 3 from the end too and so less
    // than 6 from the target. The extra cell keeps the circle from shrinking to nothing when the
    // target is right above or below the end.
    const float radius = 2.0f * std::sqrt(dx * dx + dz * dz) + settings_.cellSize;
    dtPolyRef around[kMaxAround];
    int count = 0;
    // Spreads from the last polygon across shared edges, so what it finds can be reached as well.
    p.query->findPolysAroundCircle(last, target, radius, &p.filter, around, nullptr, nullptr, &count, kMaxAround);
    dtPolyRef bestRef = last;
    float bestPoint[3] = {target[0], target[1], target[2]};
    for (int i = 0; i < count; ++i) {
        float q[3];
        if (dtStatusFailed(p.query->closestPointOnPoly(around[i], endPos, q, nullptr))) continue;
        const float d = dtVdistSqr(q, endPos);
        // The small margin keeps the polygon already found when another is equally near, for
        // instance where both share the nearest edge point.
        if (d + 1e-6f < best) {
            best = d;
            bestRef = around[i];
            dtVcopy(bestPoint, q);
        }
    }
    if (bestRef == last) return;
    dtPolyRef again[kMaxPathPolys];
    int n = 0;
    const dtStatus st = p.query->findPath(startRef, bestRef, startPos, bestPoint, &p.filter, again, &n, kMaxPathPolys);
    // If the new search does not arrive at the better polygon, the first corridor stays in use.
    if (dtStatusFailed(st) || n == 0 || again[n - 1] != bestRef) return;
    std::copy(again, again + n, polys);
    npolys = n;
    dtVcopy(target, bestPoint);
}

RawPath TiledNavMesh::FindPath(const Vector3& start, const Vector3& end, const PathEndModifier& modifier) const {
    RawPath out;
    const Parts& p = *parts_;
    if (!Finite(start) || !Finite(end)) {
        out.error = true;
        out.message = "the start or the end is not a finite point";
        return out;
    }
    float extents[3];
    ToArray(settings_.snapExtents, extents);
    float s[3], e[3], sOn[3], eOn[3];
    ToArray(start, s);
    ToArray(end, e);
    dtPolyRef startRef = 0, endRef = 0;
    p.query->findNearestPoly(s, extents, &p.filter, &startRef, sOn);
    if (!startRef) {
        out.error = true;
        out.message = "the start is not on the navigation mesh";
        return out;
    }
    p.query->findNearestPoly(e, extents, &p.filter, &endRef, eOn);
    if (!endRef) {
        out.error = true;
        out.message = "the end is not on the navigation mesh";
        return out;
    }

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // Detour reports success even if the end was not reached; the corridor then leads to the
    // polygon it judged nearest.
    const dtStatus found = p.query->findPath(startRef, endRef, sOn, eOn, &p.filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(found) || npolys == 0) {
        out.error = true;
        out.message = "no path could be searched";
        return out;
    }
    float target[3] = {eOn[0], eOn[1], eOn[2]};
    out.partial = polys[npolys - 1] != endRef;
    if (out.partial) RefinePartial(startRef, sOn, eOn, polys, npolys, target);

    float straight[kMaxStraightPoints * 3];
    int count = 0;
    // Pulls the corridor tight into the corner points to walk through, from the start on the mesh
    // to the target.
    p.query->findStraightPath(sOn, target, polys, npolys, straight, nullptr, nullptr, &count, kMaxStraightPoints);
    if (count == 0) {
        // Cannot happen with a start polygon, but a path must never be empty.
        out.points.push_back(FromArray(sOn));
        out.points.push_back(FromArray(target));
    } else {
        out.points.reserve(static_cast<size_t>(count) + 2);
        for (int i = 0; i < count; ++i) out.points.push_back(FromArray(straight + 3 * i));
    }

    // Must come before the exact points are added. Otherwise the mesh point next to an exact one
    // would be an inner point and could be dropped as lying on the line.
    DropStraightRuns(out.points);
    out.exactStart = modifier.start == PathAdjust::Exact;
    out.exactEnd = modifier.end == PathAdjust::Exact && !out.partial;
    if (out.exactStart) {
        // Height is ignored here: a start at (2, 5, 3) over a mesh point (2, 4.9, 3) is 0 apart
        // and replaces it, so the path begins at height 5 without a second point straight below.
        if (HorizontalDistance(start, out.points.front()) <= kSamePointDistance)
            out.points.front() = start;
        else
            out.points.insert(out.points.begin(), start);
    }
    if (out.exactEnd) {
        if (HorizontalDistance(end, out.points.back()) <= kSamePointDistance)
            out.points.back() = end;
        else
            out.points.push_back(end);
    }
    return out;
}

}  // namespace engine::nav_internal
