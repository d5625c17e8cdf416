#pragma once
// Swaps the places of two interface elements for chosen languages (a caption that reads
// before its value in one language and after it in another).
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/RectTransform.h"

namespace host {
class Localization;
struct Locale;
}  // namespace host

namespace game {

struct LabelPositionValues {
  host::Vec2 anchoredPosition, size, anchorMin, anchorMax, pivot;
};

class LocalizedLabelSwapper : public host::Component {
 public:
  host::Ref<host::RectTransform> item1, item2;  // editor-set
  std::vector<std::string> swappedLocales;      // editor-set: locale codes that swap
  LabelPositionValues itemValues1, itemValues2;

  // Each item takes the other's recorded place when the selected locale is one of
  // `swappedLocales`, else its own.
  void Refresh();
  // The selected language changed (the localization service's notice calls this).
  void OnLocaleChanged() {
    if (isActiveAndEnabled()) Refresh();
  }

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  static LabelPositionValues Record(const host::RectTransform& rect);
  static void Apply(host::RectTransform& rect, const LabelPositionValues& values);
  void OnHostLocaleChanged(const host::Locale&);

  host::Localization* localization_ = nullptr;  // the service subscribed to while enabled; not owned
};

}  // namespace game
