/*
 * Feeds a script line by line through the parser and then to a single driver that lives for the
 * whole run. Parse errors and the driver's refusals end up in the same error text, and the first
 * one that is not empty stops the run.
 */
#include "driver/script_runner.h"

#include <iostream>
#include <string>

#include "driver/driver_error.h"
#include "driver/headless_driver.h"
#include "driver/script_command.h"
#include "engine/runtime.h"

namespace torchward {

int RunScript(engine::Runtime& runtime, std::istream& script, std::ostream& out,
              std::ostream& errors) {
  HeadlessDriver driver(runtime, out);
  driver.StepSettled(1);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    const ParsedLine parsed = ParseScriptCommand(line);
    std::string error = parsed.error;
    // A blank or comment line has neither error nor command: nothing runs, but it still counts in
    // the number.
    if (error.empty() && parsed.command) {
      try {
        driver.Run(*parsed.command);
      } catch (const DriverError& refused) {
        error = refused.what();
      }
    }
    if (!error.empty()) {
      errors << "line " << number << ": " << error << std::endl;
      return kScriptRefused;
    }
  }
  return kScriptFinished;
}

int RunScript(engine::Runtime& runtime, std::istream& script) {
  return RunScript(runtime, script, std::cout, std::cerr);
}

}  // namespace torchward
