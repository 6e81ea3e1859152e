# Read by ctest each time it runs (a TEST_INCLUDE_FILES script): one test per script in
# tests/scenarios, so that a new script runs at the next ctest without a rebuild. Each runs that
# script's case of test_app (Scripts/Scenario.RunsAsItsExpectationsSay/NAME), which lists the folder
# itself when it starts. Set by the build: test_app (the binary), scenarios (the folder).
file(GLOB scripts "${scenarios}/*.script")
foreach(script ${scripts})
  get_filename_component(stem "${script}" NAME_WLE)
  # The case's name, as test_app spells it: every character that is not a letter or a digit is '_'.
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" case "${stem}")
  add_test("scenario/${stem}" "${test_app}" "--gtest_filter=Scripts/Scenario.RunsAsItsExpectationsSay/${case}")
  # Passing needs the case to have run and passed: a filter that matches nothing is not a pass.
  set_tests_properties("scenario/${stem}" PROPERTIES TIMEOUT 120 PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\.")
endforeach()
