#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "sdk/RemoteConfigValue.h"

namespace sdk {

// What the game asks of a remote configuration service.
class RemoteConfigService {
 public:
  // Key and default value (a number or a text), in the order the game registers them.
  using Defaults = std::vector<std::pair<std::string, nlohmann::json>>;
  // ok is false when nothing new was fetched; error then says why.
  using FetchDone = std::function<void(bool ok, const std::string& error)>;
  // Why a remote value cannot be used for its key, in words for a warning; empty when it can.
  using ValueCheck = std::function<std::string(const std::string& key, const RemoteConfigValue& value)>;

  virtual ~RemoteConfigService() = default;

  // Afterwards a key without an activated remote value reads as its default.
  virtual void setDefaults(const Defaults& defaults) = 0;
  // The activated remote value of the key, else its default, else a Static empty value.
  virtual RemoteConfigValue getValue(const std::string& key) const = 0;
  // Fetches in the background and calls done on the main thread, success or not. Returns at once.
  virtual void fetch(FetchDone done) = 0;
  // Makes the last fetched values the ones getValue returns; true when anything changed.
  virtual bool activate() = 0;
  // From now on a remote value the check refuses is neither activated nor kept for the next run:
  // its key keeps what was active before (else its default), with one warning. Values already
  // active that it refuses are let go the same way.
  virtual void setValueCheck(ValueCheck check) = 0;
};

}  // namespace sdk
