#pragma once
// UIScrollRect: a vertical list that shows many records with only a few entry objects. It
// keeps a pool of ceil(viewport height / step) + 1 entries (step = entry height + spacing);
// as the content scrolls, the entry that leaves the viewport goes back to the pool and a
// pooled one is bound to the record that comes into view. The shop lists every building
// level through it.
#include <functional>
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace eng
struct ModelData;

class UIScrollRect : public OrvaneHelper {
public:
    /// Makes one entry under `parent`; its OrvaneHelper (InitModelData) shows a record.
    using ItemFactory = std::function<eng::GameObject*(eng::GameObject* parent)>;

    // [SECTION] Scene references
    /// The template of one entry.
    ItemFactory itemCell;
    /// The scroll view (on this object when not set).
    eng::ScrollRect* scrollRect = nullptr;
    /// The scrolled content area (the scroll view's content when not set).
    eng::RectTransform* content = nullptr;

    // [SECTION] Geometry (interface units)
    float minHeight = 100;
    float spacing = 10;
    float topSpaceing = 30;
    /// The viewport's size, read when the list is created.
    float totalWidth = 0;
    float totalHeight = 0;
    /// Height of all entries together: step x count - spacing.
    float itemsHeight = 0;

    // [SECTION] State
    /// Hidden entries waiting to be bound; `visualItems` the entries on show, in list order.
    std::vector<eng::GameObject*> items;
    std::vector<eng::GameObject*> visualItems;
    int visualNums = 0;
    /// Data index of the first shown entry, and one past the last.
    int startIndex = 0;
    int lastIndex = 0;
    /// The records shown (owned by the caller; they must outlive the list's entries).
    std::vector<const ModelData*> dataList;
    bool isReady = false;

    float step() const { return minHeight + spacing; }
    /// The content's vertical scroll offset (0 at the top, growing as the list scrolls down).
    float ScrollOffset() const;
    /// Sets the content's vertical scroll offset directly.
    void SetScrollOffset(float y);

    /// Builds the pool and shows the first entries (the start index is not used). Entries of
    /// an earlier fill are destroyed first.
    void SetData(int start = 0);
    /// Creates one hidden entry from itemCell, bound to `record`, and adds it to the pool.
    void AddItem(const ModelData& record);
    /// Destroys every pooled and shown entry and empties both lists.
    void CleanAllItem();
    /// Scrolls so that entry `index` is at the top (offset: share of the viewport above it).
    void ShowIndex(int index, float offset);
    /// Does nothing.
    void DeleteItem() {}
    /// Where entry `index` stands under the content: (0, -(step x index) - topSpaceing).
    float EntryY(int index) const { return -(step() * static_cast<float>(index)) - topSpaceing; }

    void Awake() override;
    void Update() override;

private:
    eng::GameObject* TakeFromPool();
    void GiveBack(eng::GameObject* entry);
    void Place(eng::GameObject* entry, int index);
    int Count() const { return static_cast<int>(dataList.size()); }
};
