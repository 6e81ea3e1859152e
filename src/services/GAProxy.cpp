/*
 * Hands the action to GACenter, which drops it until the dependency check has passed.
 */
#include "services/GAProxy.h"

#include "services/GACenter.h"

namespace game {

namespace Brisvale {

void GAProxy::ReportUIAction(const std::string& action) { GACenter::Instance().LogEvent(GACenter::UI, action); }

}  // namespace Brisvale

}  // namespace game
