#pragma once
#include <string>
#include <vector>

#include "sdk/AnalyticsParameter.h"

namespace sdk {

// An event as the local analytics recorded it; time is the engine's real seconds since start.
struct LoggedEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  double time = 0.0;
};

}  // namespace sdk
