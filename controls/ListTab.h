#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

class ItemList;

/// A tab of the item list: a click shows its category ("" for every item).
class ListTab : public host::BehaviourOf<ListTab> {
 public:
  std::string category;
  host::Ref<ItemList> list;

  void fields(host::Fields& f) override;
  void onTabClick();
};
