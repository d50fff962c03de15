#include "platform/ui/button.h"

namespace bq {

void button::click() {
  if (!is_interactable()) return;
  // Copied first: a call may change the bindings of this very button.
  auto calls = bindings;
  for (auto& c : calls)
    if (c.invoke) c.invoke();
  on_click.invoke();
}

}  // namespace bq
