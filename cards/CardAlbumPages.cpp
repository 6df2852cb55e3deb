// The album's pages: the sorted listing of the shown expansion, filling the
// three page objects and the four flips.
#include <algorithm>

#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "core/AudioLoader.h"
#include "core/GameState.h"
#include "engine/core/Transform.h"
#include "shop/GameDataCatalog.h"

// --- the listing ---------------------------------------------------------------------

int CardAlbum::MonsterCount() const { return static_cast<int>(GameDataCatalog::GetMonsterIdList(expansion).size()); }

int CardAlbum::VariantCount() const { return GameState::GetCardVariantCount(expansion, true); }

int CardAlbum::CardTotal() const {
    const int n = MonsterCount() * VariantCount();
    return expansion == CardExpansion::Ghost ? 2 * n : n;
}

void CardAlbum::RebuildSortedIndexes() {
    const bool ghost = expansion == CardExpansion::Ghost;
    // Only the keyed orders read counts and prices.
    lists_.Read(expansion, ghost, IsKeyedAlbumSort(sortMethod));

    AlbumSortSource source;
    source.monsterCount = static_cast<int>(lists_.rarities.size());
    source.variantCount = lists_.variantCount;
    source.hasDimensionHalf = ghost;
    source.rarities = lists_.rarities;
    source.counts = lists_.counts;
    source.prices = lists_.prices;
    BuildAlbumOrder(sortMethod, source, sortBuffers_);
    sortedIndexes = sortBuffers_.sortedIndexes;
    sortKeys = sortBuffers_.sortKeys;
}

CardData CardAlbum::AlbumCard(int albumIndex, int* count) const {
    const int variants = VariantCount();
    const int n = MonsterCount() * variants;
    const bool dimension = expansion == CardExpansion::Ghost && albumIndex >= n;
    const int index = dimension ? albumIndex - n : albumIndex;
    CardData card = GameState::MakeCardData(index, expansion, dimension);
    card.isDestiny = dimension;
    if (count) *count = GameState::GetCardAlbumCountAt(index, expansion, dimension);
    return card;
}

// --- filling pages -----------------------------------------------------------------

void CardAlbum::RefreshPages(bool backToFirstPage) {
    if (backToFirstPage) currentPage = 1;
    if (needsSort) {
        needsSort = false;
        RebuildSortedIndexes();
    }
    FillPage(0, currentPage);
    FillPage(1, currentPage + 1);
    FillPage(2, currentPage - 1);
}

// A page before the first or after the last (the side pages at either end
// of the binder) shows no card: left as it was, it would keep the cards of
// the page it showed before the pages turned.
void CardAlbum::FillPage(int binderIndex, int pageIndex) {
    CardAlbumPage* page = Page(binderIndex);
    if (!page) return;
    const bool inRange = pageIndex >= 1 && pageIndex <= pageCount;
    const int slotCount = static_cast<int>(page->slots.size());
    for (int k = 0; k < slotCount; ++k) {
        const size_t q = static_cast<size_t>((pageIndex - 1) * kCardsPerPage + k);
        int count = 0;
        CardData card;
        if (inRange && q < sortedIndexes.size()) card = AlbumCard(sortedIndexes[q], &count);
        page->ShowSlot(k, card, count, sortMethod);
    }
}

engine::Routine CardAlbum::FillPageLater(int binderIndex, int pageIndex, float delay) {
    co_await engine::Wait(delay);
    FillPage(binderIndex, pageIndex);
}

// --- flips -------------------------------------------------------------------------------

void CardAlbum::RequestNextPage() {
    if (!isInspectingCard) nextPageRequested = true;
}
void CardAlbum::RequestPreviousPage() {
    if (!isInspectingCard) previousPageRequested = true;
}
void CardAlbum::RequestNextTenPages() {
    if (!isInspectingCard) nextTenRequested = true;
}
void CardAlbum::RequestPreviousTenPages() {
    if (!isInspectingCard) previousTenRequested = true;
}

void CardAlbum::HandleFlips() {
    // Each flip restarts the ready delay, so one flip per frame at most.
    if (nextPageRequested && currentPage < pageCount)
        FlipNext(1);
    else if (previousPageRequested && currentPage > 1)
        FlipPrevious(1);
    else if (nextTenRequested && currentPage < pageCount)
        FlipNext(10);
    else if (previousTenRequested && currentPage > 1)
        FlipPrevious(10);
}

void CardAlbum::RotatePagesLeft() {
    if (pages.size() == 3) std::rotate(pages.begin(), pages.begin() + 1, pages.end());
    LayoutPages();
}

void CardAlbum::RotatePagesRight() {
    if (pages.size() == 3) std::rotate(pages.begin(), pages.begin() + 2, pages.end());
    LayoutPages();
}

void CardAlbum::LayoutPages() {
    for (size_t i = 0; i < pages.size() && i < pageAnchors.size(); ++i) {
        CardAlbumPage* page = pages[i].Get();
        engine::Transform* anchor = pageAnchors[i].Get();
        if (!page || !anchor) continue;
        engine::Transform& t = page->transform();
        t.SetParent(anchor, false);
        t.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    }
}

void CardAlbum::FlipNext(int step) {
    if (CardAlbumPage* page = Page(0)) page->SetTrigger("GoNextPage");
    if (CardAlbumPage* next = Page(1)) next->SetTrigger("GoNextPage");
    if (CardAlbumPage* previous = Page(2)) previous->SetTrigger("SetHideNextIdle");
    RotatePagesLeft();
    currentPage = std::min(pageCount, currentPage + step);
    RestartReadyDelay(0.55f);
    if (CardAlbumOverlay* screen = overlay.Get()) screen->SetPage(currentPage);
    AudioLoader::PlaySfx("SFX_AlbumFlip", 0.6f, 1.0f);
    if (step == 1) {
        FillPage(1, currentPage + 1);
        return;
    }
    FillPage(0, currentPage);
    StartRoutine(FillPageLater(2, currentPage - 1, 0.5f));
    StartRoutine(FillPageLater(1, currentPage + 1, 0.5f));
}

void CardAlbum::FlipPrevious(int step) {
    if (CardAlbumPage* previous = Page(2)) previous->SetTrigger("GoPreviousPage");
    if (CardAlbumPage* page = Page(0)) page->SetTrigger("GoPreviousPage");
    if (CardAlbumPage* next = Page(1)) next->SetTrigger("SetHidePreviousIdle");
    RotatePagesRight();
    currentPage = std::max(1, currentPage - step);
    RestartReadyDelay(0.55f);
    if (CardAlbumOverlay* screen = overlay.Get()) screen->SetPage(currentPage);
    AudioLoader::PlaySfx("SFX_AlbumFlip", 0.6f, 1.0f);
    if (step == 1) {
        FillPage(2, currentPage - 1);
        return;
    }
    FillPage(0, currentPage);
    StartRoutine(FillPageLater(1, currentPage + 1, 0.5f));
    StartRoutine(FillPageLater(2, currentPage - 1, 0.5f));
}
