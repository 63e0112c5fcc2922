/*
 * Hands a click on the tab to its list as a category; without a list nothing happens.
 */
#include "controls/ListTab.h"

#include "controls/ItemList.h"
#include "host/core/Object.h"

STICKBOX_BEHAVIOUR(ListTab);
STICKBOX_HANDLER(ListTab, onTabClick);

void ListTab::fields(host::Fields& f) {
  f("category", category);
  f("list", list);
}

void ListTab::onTabClick() {
  if (ItemList* l = list.get()) l->show(category);
}
