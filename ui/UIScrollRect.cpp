/*
 * Recycles a small set of entry objects along a long list. SetData fills the pool, places the
 * first entries and sizes the content; from then on Update compares the scroll offset with
 * startIndex and lastIndex and moves entries between visualItems and items. Awake must have read
 * the viewport size, and itemCell and dataList must be set, before SetData runs; a changed
 * dataList needs SetData again.
 */
#include "ui/UIScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ModelData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

void Bind(eng::GameObject* entry, const ModelData& record) {
    if (auto* view = entry->GetComponent<OrvaneHelper>()) view->InitModelData(record);
}

}  // namespace

void UIScrollRect::Awake() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<eng::ScrollRect>();
    if (!content && scrollRect) content = scrollRect->content();
    eng::RectTransform* viewport = scrollRect ? scrollRect->viewport() : gameObject()->GetComponent<eng::RectTransform>();
    if (viewport) {
        const eng::Rect r = viewport->rect();
        totalWidth = r.width;
        totalHeight = r.height;
    }
}

float UIScrollRect::ScrollOffset() const {
    if (!content) return 0;
    content->Sync();
    return content->anchoredPosition.y;
}

void UIScrollRect::SetScrollOffset(float y) {
    if (!content) return;
    content->Sync();
    content->anchoredPosition = {content->anchoredPosition.x, y};
}

eng::GameObject* UIScrollRect::TakeFromPool() {
    if (items.empty()) return nullptr;
    eng::GameObject* entry = items.front();
    items.erase(items.begin());
    entry->SetActive(true);
    return entry;
}

void UIScrollRect::GiveBack(eng::GameObject* entry) {
    items.push_back(entry);
    entry->SetActive(false);
    // A pooled entry answers to no record's name.
    entry->SetName("pooled");
}

void UIScrollRect::Place(eng::GameObject* entry, int index) {
    entry->SetName(std::to_string(index));
    if (auto* rt = entry->GetComponent<eng::RectTransform>()) {
        rt->anchoredPosition = {0, EntryY(index)};
        rt->Sync();
    }
    entry->transform.localPosition = {0, EntryY(index), 0};
}

void UIScrollRect::AddItem(const ModelData& record) {
    if (!itemCell || !content) {
        eng::Log::Error("shop list: no entry template or no content to put entries in");
        return;
    }
    eng::GameObject* entry = itemCell(content->gameObject());
    if (!entry) return;
    entry->transform.localScale = {1, 1, 1};
    if (auto* rt = entry->GetComponent<eng::RectTransform>()) {
        // Anchored to the top centre, so EntryY's negative heights count down from the content's
        // top edge.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    }
    entry->SetActive(false);
    entry->SetName("pooled");
    Bind(entry, record);
    items.push_back(entry);
}

void UIScrollRect::CleanAllItem() {
    for (auto* list : {&items, &visualItems}) {
        for (eng::GameObject* entry : *list)
            if (entry) entry->scene().Destroy(entry);
        list->clear();
    }
    // Stops Update from working on the emptied lists until the next SetData.
    isReady = false;
}

void UIScrollRect::SetData(int /*start*/) {
    // A second fill replaces the first one's entries instead of piling a new pool on them.
    if (!items.empty() || !visualItems.empty()) CleanAllItem();
    const int count = Count();
    const float s = step();
    // A height of 600 and a step of 110 give 6 + 1 = 7 entries.
    visualNums = static_cast<int>(std::ceil(totalHeight / s)) + 1;
    for (int i = 0; i < std::min(visualNums, count); ++i) AddItem(*dataList[static_cast<size_t>(i)]);
    startIndex = 0;
    // With 20 records, 6 of those 7 entries are shown and one stays pooled as the spare Update
    // needs; with 7 or fewer records all are shown and nothing has to be recycled.
    lastIndex = count > visualNums ? visualNums - 1 : count;
    for (int i = 0; i < lastIndex; ++i) {
        eng::GameObject* entry = TakeFromPool();
        if (!entry) break;
        Place(entry, i);
        Bind(entry, *dataList[static_cast<size_t>(i)]);
        visualItems.push_back(entry);
    }
    // 20 records give 110 * 20 - 10 = 2190, as no gap follows the last entry.
    itemsHeight = s * static_cast<float>(count) - spacing;
    if (content) {
        // The entries start below the top margin, so the content reaches that far below the
        // last entry's top too: the whole last entry can be scrolled into view.
        content->sizeDelta = {totalWidth, itemsHeight + topSpaceing};
    }
    isReady = true;
}

void UIScrollRect::Update() {
    if (!isReady) return;
    const int count = Count();
    const float s = step();
    // Each block below moves at most one entry per call, so a long jump is caught up over several
    // frames. Blocks a and b free entries before c and d take them, so one spare is enough.
    // Opposite blocks share a limit and compare strictly: at y = 110 with startIndex 0 or 1,
    // neither a nor c fires, which keeps an entry from flipping back and forth.
    const float y = ScrollOffset();
    // a. The first shown entry scrolled out at the top.
    if (y > s * static_cast<float>(startIndex + 1) && lastIndex < count && !visualItems.empty()) {
        GiveBack(visualItems.front());
        visualItems.erase(visualItems.begin());
        startIndex += 1;
    }
    // b. The last shown entry scrolled out at the bottom.
    if (y < s * static_cast<float>(lastIndex - 1) - spacing - totalHeight && startIndex > 0 && !visualItems.empty()) {
        lastIndex -= 1;
        GiveBack(visualItems.back());
        visualItems.pop_back();
    }
    // c. A record comes into view at the top.
    if (y < s * static_cast<float>(startIndex) && startIndex > 0) {
        // With no free entry startIndex stays put, and the next call tries again.
        if (eng::GameObject* entry = TakeFromPool()) {
            startIndex -= 1;
            visualItems.insert(visualItems.begin(), entry);
            Bind(entry, *dataList[static_cast<size_t>(startIndex)]);
            Place(entry, startIndex);
        }
    }
    // d. A record comes into view at the bottom.
    if (y > s * static_cast<float>(lastIndex) - spacing - totalHeight && lastIndex < count) {
        if (eng::GameObject* entry = TakeFromPool()) {
            visualItems.push_back(entry);
            Place(entry, lastIndex);
            Bind(entry, *dataList[static_cast<size_t>(lastIndex)]);
            lastIndex += 1;
        }
    }
}

void UIScrollRect::ShowIndex(int index, float offset) {
    const float s = step();
    // In a viewport of 600, entry 10 at offset 0.5 gives 1100 - 300 = 800; at offset 1 it is 1100
    // - 600 + 110 = 610.
    float p = s * static_cast<float>(index) - totalHeight * offset;
    if (offset > 0.5f) p += s;
    // With one record itemsHeight - s is -10; the inner max lifts it to 0, as std::clamp needs a
    // lower bound no greater than the upper.
    p = std::clamp(p, 0.0f, std::max(0.0f, itemsHeight - s));
    SetScrollOffset(p);
}
