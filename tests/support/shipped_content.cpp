/*
 * Reads a content file through the engine's reader; a failure is recorded without ending the test,
 * which goes on with an empty text.
 */
#include "support/shipped_content.h"

#include <gtest/gtest.h>

#include "engine/files/content_reader.h"
#include "support/source_tree.h"

namespace bay::test {

std::string readShippedContent(const std::string& name) {
  const ContentReader content(shippedContent().string());
  std::string error;
  std::optional<std::string> text = content.read(content.pathOf(name), error);
  if (!text) ADD_FAILURE() << error;
  return text.value_or("");
}

}  // namespace bay::test
