/*
 * Holds the grid's settings and connects the layout passes to them. Both set passes share
 * SetCellsAlongAxis: axis 0 only sizes the children and axis 1 places them, so the horizontal pass
 * has to run first.
 */
#pragma once
// Places children in a grid of equal cells, filling rows (or columns) from a start corner.
#include "host/ui/LayoutGroup.h"

namespace host {

class GridLayoutGroup final : public LayoutGroup {
 public:
  // The numbers matter: the remainder by 2 selects the right side and the quotient selects the
  // lower side, so new or reordered values would break placement.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c);
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a);
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s);
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 s);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c);
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  // Read only under the two fixed constraints; the setter keeps it at 1 or more.
  int constraintCount_ = 2;
};

}  // namespace host
