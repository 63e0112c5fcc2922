#pragma once
#include <string>
#include <vector>

#include "host/core/BehaviourRegistry.h"

/// The name of the inventory page on view, on a label beside the page buttons.
class PageTitle : public host::BehaviourOf<PageTitle> {
 public:
  std::vector<std::string> titles;  ///< page 1 first

  void fields(host::Fields& f) override { f("titles", titles); }
  void update() override;
};
