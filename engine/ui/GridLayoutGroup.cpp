/*
 * Arranges child rectangles in a grid by writing their anchors, size and position. Arrange gathers
 * the active children that have a RectTransform, settles the column count, resizes its own rect if
 * asked, then places each cell by its index. Skipped children leave no gap in the grid.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <vector>

int GridLayoutGroup::ColumnsFor(float width, int childCount) const {
    if (columns > 0) return columns;
    // A row of n cells has n - 1 gaps, so one extra gap is added before dividing: width 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const float usable = width - padding.left - padding.right + spacing.x;
    const float step = cellSize.x + spacing.x;
    const int fitting = step > 0 ? static_cast<int>(std::floor(usable / step)) : 1;
    return std::max(1, std::min(fitting, std::max(childCount, 1)));
}

Vec2 GridLayoutGroup::SizeFor(int childCount, int columnCount) const {
    // Unused columns take no width: 2 children in 5 columns are measured as 2 columns.
    const int cols = std::max(1, std::min(columnCount, std::max(childCount, 1)));
    // Rounds up to whole rows: 7 children in 3 columns give 9 / 3 = 3.
    const int rows = childCount > 0 ? (childCount + columnCount - 1) / std::max(columnCount, 1) : 0;
    const auto gaps = [](int count) { return static_cast<float>(std::max(count - 1, 0)); };
    return {padding.left + padding.right + static_cast<float>(cols) * cellSize.x + gaps(cols) * spacing.x,
            padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y + gaps(rows) * spacing.y};
}

Vec2 GridLayoutGroup::CellCenter(int index, int columnCount) const {
    const int cols = std::max(columnCount, 1);
    const int column = index % cols;
    const int row = index / cols;
    return {padding.left + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
            -(padding.top + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
}

void GridLayoutGroup::Arrange(const UIRect& parentRect) {
    auto* own = Object().GetComponent<RectTransform>();
    std::vector<RectTransform*> cells;
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        GameObject& child = Object().Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) cells.push_back(rect);
    }
    const int count = static_cast<int>(cells.size());
    const float width = own ? own->RectIn(parentRect).width : 0;
    const int cols = ColumnsFor(width, count);
    if (resizesToFit && own) {
        const Vec2 size = SizeFor(count, cols);
        // The anchors' span is added back by RectIn, so it is taken off here: a 320 wide grid
        // stretched over a 400 wide parent needs a sizeDelta of -80.
        const Vec2 anchorSpan{(own->anchorMax.x - own->anchorMin.x) * parentRect.width,
                              (own->anchorMax.y - own->anchorMin.y) * parentRect.height};
        own->sizeDelta = size - anchorSpan;
    }
    for (int i = 0; i < count; ++i) {
        RectTransform& cell = *cells[static_cast<size_t>(i)];
        const Vec2 center = CellCenter(i, cols);
        cell.anchorMin = cell.anchorMax = {0, 1};
        cell.sizeDelta = cellSize;
        // The position refers to the pivot, not the centre: with pivot.x 0 and a 100 wide cell it
        // lies 50 left of the centre.
        cell.anchoredPosition = {center.x + (cell.pivot.x - 0.5f) * cellSize.x,
                                 center.y + (cell.pivot.y - 0.5f) * cellSize.y};
    }
}
