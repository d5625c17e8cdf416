/*
 * Arranges equal cells in two stages. The calculate methods turn the child count and constraint
 * into the space the grid asks for, and SetCellsAlongAxis then sizes and places the children. The
 * horizontal steps must come before the vertical ones, because a flexible grid derives its column
 * count from the width the rect finally has. Setters mark the layout dirty only when a value
 * really changes.
 */
#include "host/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace host {

void GridLayoutGroup::SetStartCorner(Corner c) {
  if (c == startCorner_) return;
  startCorner_ = c;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
  if (a == startAxis_) return;
  startAxis_ = a;
  SetDirty();
}
void GridLayoutGroup::SetCellSize(Vec2 s) {
  if (s == cellSize_) return;
  cellSize_ = s;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vec2 s) {
  if (s == spacing_) return;
  spacing_ = s;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  if (c == constraint_) return;
  constraint_ = c;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
  // The count is used as a divisor, so it is kept at 1 or more.
  n = std::max(1, n);
  if (n == constraintCount_) return;
  constraintCount_ = n;
  SetDirty();
}

// The base call comes before rectChildren_ is counted; the vertical pass reuses that list without
// calling the base.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps float
    // error in an exact division from adding a column.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid, so 10 children ask for 4 columns, while a single column is
    // the least it accepts.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = padding().horizontal();
  // Each column is counted with a gap, then one gap is taken off because n columns have only n - 1
  // between them.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    const float width = RectSize(transform()).x;
    // The width gets one extra spacing because the last cell has no gap after it. Without padding,
    // a width of 320 with cells of 100 and spacing 10 gives 330 / 110, so 3 columns; the 0.001
    // keeps an exact fit from rounding down.
    const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  // Minimum and preferred height are the same: 3 rows of 100 with spacing 10 ask for 320 plus
  // padding.
  const float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // Sizes first; the vertical pass places the cells once the width is final.
    for (RectTransform* child : rectChildren_) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  // The clamps below use the count as upper bound and 1 as lower bound, so they need at least one
  // child.
  if (count == 0) return;
  const Vec2 size = RectSize(transform());
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the axis counts as unlimited and is clamped
    // to the child count later.
    cellCountX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding().horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
    cellCountY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding().vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
  }
  // Splits the corner value into a right flag and a lower flag: LowerRight is 3, which gives 1 and
  // 1.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // The cells really used, not those that would fit, so that the start offset aligns the
    // occupied block. Two children in a row with room for five use 2.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  const Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    if (startAxis_ == Axis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used cells. With 5 children in 3 columns, child 3 is at column
    // 0, row 1; from an upper right corner it moves to column 2.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
  }
}

}  // namespace host
