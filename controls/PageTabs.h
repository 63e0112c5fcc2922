#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}

/// The inventory's page buttons say which page is open: a lit mark sits behind the tab of the
/// world controller's `invPage`, wherever that page was chosen from (a tab, a key, a load).
class PageTabs : public host::BehaviourOf<PageTabs> {
 public:
  host::Ref<host::Object> mark;
  std::vector<host::Ref<host::Object>> tabs;  ///< pages 1, 2 and 3

  void fields(host::Fields& f) override;
  void update() override;
};
