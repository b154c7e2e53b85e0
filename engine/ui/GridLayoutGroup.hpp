#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIRect.hpp"

// Space kept free inside a layout's rect, canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Arranges the active children of its object in rows of cells, from the top-left, left to right.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Padding padding;
    // Cells per row; 0 fits as many as the rect's width holds (at least one).
    int columns = 0;
    // Sets the object's own size to the size the cells take (for scroll content).
    bool resizesToFit = false;

    // Columns used for `childCount` children in a rect `width` wide.
    [[nodiscard]] int ColumnsFor(float width, int childCount) const;
    // The size that holds `childCount` cells in `columnCount` columns.
    [[nodiscard]] Vec2 SizeFor(int childCount, int columnCount) const;
    // The centre of cell `index`, relative to the top-left corner of the rect (y up, so negative).
    [[nodiscard]] Vec2 CellCenter(int index, int columnCount) const;

    // Places the children (and sizes itself, if it fits its content) inside a parent rectangle;
    // the canvas calls this just before placing the grid.
    void Arrange(const UIRect& parentRect);
};
