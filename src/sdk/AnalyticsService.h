#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/AnalyticsParameter.h"

namespace sdk {

// What the game asks of an analytics service.
class AnalyticsService {
 public:
  enum class DependencyStatus { Available, Unavailable };
  // Called once, on the main thread; detail says why when unavailable.
  using DependencyDone = std::function<void(DependencyStatus status, const std::string& detail)>;

  virtual ~AnalyticsService() = default;

  // Checks (and where it can, fixes) what the service needs; answers once on the main thread.
  virtual void checkAndFixDependencies(DependencyDone done) = 0;
  // Readies the service's default instance; called once the dependencies are available.
  virtual void initializeApp() = 0;

  virtual void logEvent(const std::string& name) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameter, std::int32_t value) = 0;
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;

  // The service's own parameter name for an achievement identifier.
  virtual std::string achievementIdParameterName() const = 0;

  // Delivers whatever is still batched (the app is losing focus or quitting).
  virtual void flush() = 0;
};

}  // namespace sdk
