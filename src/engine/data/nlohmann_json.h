// The JSON service on nlohmann-json.
#pragma once

#include "platform/json.h"

namespace bay {

class NlohmannJson final : public Json {
public:
  JsonDocument parse(std::string_view text) const override;
};

}  // namespace bay
