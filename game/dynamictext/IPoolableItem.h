#pragma once
// An item an ObjectPool hands out and takes back.
namespace game {

class IPoolableItem {
 public:
  virtual ~IPoolableItem() = default;
  virtual void OnSetup() = 0;   // taken from the pool, before it is activated
  virtual void OnReturn() = 0;  // given back, before it is deactivated
};

}  // namespace game
